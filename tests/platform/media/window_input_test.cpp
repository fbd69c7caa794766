#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>

#include "platform/media/display.h"
#include "platform/ui/input_field.h"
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
    display = engine::createWindowDisplay(o);
  }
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
  ww.click(270, 480);
  EXPECT_EQ(centre, 1);
  ww.click(70, 80);
  EXPECT_EQ(corner, 1);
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
  ww.display->pumpEvents();
  EXPECT_TRUE(SDL_IsTextInputActive());
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  SDL_strlcpy(text.text.text, "Lu", sizeof text.text.text);
  SDL_PushEvent(&text);
  ww.display->pumpEvents();
  ww.w.frame();
  EXPECT_EQ(field.text(), "Lu");
  ww.click(270, 900);
  ww.display->pumpEvents();
  EXPECT_FALSE(SDL_IsTextInputActive());
}

}  // namespace
