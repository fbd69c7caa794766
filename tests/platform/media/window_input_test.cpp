/*
 * Feeds synthetic SDL events through the window display into a UI world and checks what the
 * widgets make of them. Each test pushes an event, lets the display pump it from SDL's queue, then
 * runs a world frame in which the buttons, field or panel react. The pump has to come before the
 * frame. Tests skip themselves when no window can be opened.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>

#include "platform/media/display.h"
#include "platform/ui/input_field.h"
#include "platform/ui/key_navigation.h"
#include "platform/ui/ui_world.h"

using engine::testkit::UiWorld;

namespace {

// The window display (on SDL's dummy video driver in tests) turns mouse
// events in window points into the one canvas pointer, letterboxed.
struct WindowWorld {
  WindowWorld() {
    engine::DisplayOptions o;
    o.contentDir = std::filesystem::path(RUNWAY_TEST_FIXTURES) / "render";
    o.fontDir = std::filesystem::path(RUNWAY_TEST_CONTENT) / "fonts";
    // Creation can yield null, so a test checks display before its first event.
    display = engine::createWindowDisplay(o);
  }
  // One event gets its own pump and frame, so a press and its release reach the UI in separate
  // frames.
  void mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
    display->pumpEvents();
    w.frame();
  }
  void click(int x, int y) {
    mouse(SDL_MOUSEBUTTONDOWN, x, y);
    mouse(SDL_MOUSEBUTTONUP, x, y);
  }
  // Declared before display, so the display is destroyed first, while the world still exists.
  UiWorld w;
  std::unique_ptr<engine::Display> display;
};

TEST(WindowInput, AClickInTheWindowPressesWhatIsDrawnThere) {
  WindowWorld ww;
  if (!ww.display) GTEST_SKIP() << "no window could be opened here";
  int centre = 0, corner = 0;
  ww.w.button("Centre", {0, 0}, {200, 100}, centre);
  // Canvas x 90..190, y 1710..1810: window points 45..95 x 55..105 at half size.
  ww.w.button("Corner", {-400, 800}, {100, 100}, corner);
  // The middle of a 540 x 960 window, which is canvas point (540, 960), where an element at offset
  // {0, 0} is centred.
  ww.click(270, 480);
  EXPECT_EQ(centre, 1);
  ww.click(70, 80);
  EXPECT_EQ(corner, 1);
  // Window y runs down and canvas y runs up: 130 becomes 1920 - 2 * 130 = 1660, under the button's
  // lower edge at 1710.
  ww.click(70, 130);  // just below the corner button
  EXPECT_EQ(corner, 1);
}

TEST(WindowInput, PlatformTextInputIsOnOnlyWhileAFieldHasTheFocus) {
  WindowWorld ww;
  if (!ww.display) GTEST_SKIP() << "no window could be opened here";
  auto& field = ww.w.element("Name", {0, 0}, {400, 100}).addComponent<engine::InputField>();
  ww.display->pumpEvents();
  EXPECT_FALSE(SDL_IsTextInputActive());
  ww.click(270, 480);
  ASSERT_TRUE(field.isFocused());
  // click() pumps before its frame, so a focus change made in that frame needs one more pump to
  // reach SDL's text input state.
  ww.display->pumpEvents();
  EXPECT_TRUE(SDL_IsTextInputActive());
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  SDL_strlcpy(text.text.text, "Lu", sizeof text.text.text);
  SDL_PushEvent(&text);
  ww.display->pumpEvents();
  ww.w.frame();
  EXPECT_EQ(field.text(), "Lu");
  // Canvas y 120, far below the field's 910..1010, so this click takes the focus away.
  ww.click(270, 900);
  ww.display->pumpEvents();
  EXPECT_FALSE(SDL_IsTextInputActive());
}

// Keys from SDL reach the screen's panels: Escape and the phone's back key
// are one key, and a held back or Enter acts once, not once per repeat.
struct KeyEventCase {
  const char* name;
  SDL_Keycode sym;
  bool repeat;
  int back, enter;  // presses expected
};

class WindowKeys : public ::testing::TestWithParam<KeyEventCase> {};

TEST_P(WindowKeys, ReachThePanelOnTop) {
  WindowWorld ww;
  if (!ww.display) GTEST_SKIP() << "no window could be opened here";
  int back = 0, enter = 0;
  auto& panel = ww.w.element("Panel", {0, 0}, {1080, 1920}).addComponent<engine::KeyPanel>();
  panel.backButton = engine::Ref<engine::Button>(&ww.w.button("Close", {400, 800}, {120, 120}, back, &panel.object()));
  panel.defaultButton = engine::Ref<engine::Button>(&ww.w.button("Ok", {0, -500}, {380, 150}, enter, &panel.object()));
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  // SDL marks the key-downs of a held key with a non-zero repeat.
  e.key.repeat = GetParam().repeat ? 1 : 0;
  e.key.keysym.sym = GetParam().sym;
  SDL_PushEvent(&e);
  ww.display->pumpEvents();
  ww.w.frame();
  EXPECT_EQ(back, GetParam().back);
  EXPECT_EQ(enter, GetParam().enter);
}

// The name becomes part of the test's name, so it must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, WindowKeys,
                         ::testing::Values(KeyEventCase{"Escape", SDLK_ESCAPE, false, 1, 0},
                                           KeyEventCase{"PhoneBack", SDLK_AC_BACK, false, 1, 0},
                                           KeyEventCase{"HeldBack", SDLK_AC_BACK, true, 0, 0},
                                           KeyEventCase{"Return", SDLK_RETURN, false, 0, 1},
                                           KeyEventCase{"KeypadEnter", SDLK_KP_ENTER, false, 0, 1},
                                           KeyEventCase{"HeldReturn", SDLK_RETURN, true, 0, 0},
                                           KeyEventCase{"OtherKey", SDLK_a, false, 0, 0}),
                         [](const ::testing::TestParamInfo<KeyEventCase>& p) { return std::string(p.param.name); });

}  // namespace
