/*
 * Drives the UI by key presses and compares the resulting button presses, in order, with an
 * expected text. One part stacks panels and checks which of them Back and Enter reach; the other
 * walks a focus through two item strips and their category buttons. Both use the same world, panel
 * builder and press record, and each key is followed by a frame before anything is checked. Keys
 * are held to the rule for a finger: what is covered or not interactable is not pressed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/horizontal_layout.h"
#include "platform/ui/input_field.h"
#include "platform/ui/key_navigation.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/scroll_rect.h"
#include "ui_world.h"

using engine::Button;
using engine::KeyPanel;
using engine::Object;
using engine::Ref;
using engine::UiKey;
using engine::testkit::UiWorld;

namespace {

// A screen of panels the keys walk through. Each panel covers the screen
// (so it covers what is under it, for a finger too); its Close button hides
// it, its OK button counts.
struct Screen {
  UiWorld w;
  std::vector<std::string> pressed;

  // Adds a panel on top of those already there, since a new element becomes the last sibling. The
  // listeners keep the address of this screen and of the panel object, so the screen must stay
  // where it is once panels exist. Callers may change the returned panel afterwards, for example
  // to shrink it.
  KeyPanel& panel(const std::string& name, bool withBack, bool withDefault, bool modal = true,
                  Object* parent = nullptr) {
    Object& o = w.element(name, {0, 0}, {1080, 1920}, parent);
    auto& keys = o.addComponent<KeyPanel>();
    keys.modal = modal;
    if (withBack) {
      Button& close = w.element("Close", {400, 800}, {120, 120}, &o).addComponent<Button>();
      // Closing only hides the panel: the object lives on, and the keys must pass over it because
      // it is inactive.
      close.addListener([this, name, &o] {
        pressed.push_back(name + "/Close");
        o.setActive(false);
      });
      keys.backButton = Ref<Button>(&close);
    }
    if (withDefault) {
      Button& ok = w.element("Ok", {0, -500}, {380, 150}, &o).addComponent<Button>();
      ok.addListener([this, name] { pressed.push_back(name + "/Ok"); });
      keys.defaultButton = Ref<Button>(&ok);
    }
    return keys;
  }
  void key(UiKey k) {
    w.ui->keyPress(k);
    w.frame();
  }
  std::string presses() const {
    std::string out;
    for (const auto& p : pressed) out += (out.empty() ? "" : " ") + p;
    return out;
  }
};

struct KeyCase {
  const char* name;
  // Takes the screen by reference, because listeners wired here write into its press record later.
  std::function<void(Screen&)> setup;
  std::vector<UiKey> keys;
  const char* expected;  // the presses, in order
};

class KeysOnPanels : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeysOnPanels, PressWhatAFingerWouldOnTheTopPanel) {
  Screen s;
  GetParam().setup(s);
  for (UiKey k : GetParam().keys) s.key(k);
  EXPECT_EQ(s.presses(), GetParam().expected);
}

constexpr UiKey kBack = UiKey::Escape;
constexpr UiKey kEnter = UiKey::Enter;

INSTANTIATE_TEST_SUITE_P(
    Cases, KeysOnPanels,
    ::testing::Values(
        KeyCase{"BackClosesTheTopPanelThenTheNextOnePerPress",
                [](Screen& s) {
                  // Three presses of Back for two panels: each press closes one, and the third
                  // finds nothing to press.
                  s.panel("Lower", true, false);
                  s.panel("Upper", true, false);
                },
                {kBack, kBack, kBack},
                "Upper/Close Lower/Close"},
        KeyCase{"NoPanelOpenLeavesTheSceneThroughItsBackButton",
                [](Screen& s) {
                  // The scene root: its back button sits in a corner, its panel covers nothing.
                  Object& root = *s.w.canvasObject->createChild("Screen");
                  auto& keys = root.addComponent<KeyPanel>();
                  keys.modal = false;
                  // Lies in the corner, under the full-screen offer, so the first Back must go to
                  // the offer and only the second reaches this button.
                  Button& back = s.w.element("Back", {-440, 860}, {150, 150}, &root).addComponent<Button>();
                  back.addListener([&s] { s.pressed.push_back("Screen/Back"); });
                  keys.backButton = Ref<Button>(&back);
                  s.panel("Offer", true, true);
                },
                {kBack, kBack},
                "Offer/Close Screen/Back"},
        KeyCase{"ModalPanelWithoutBackMayNotBeClosed",
                [](Screen& s) {
                  s.panel("Offer", true, false);
                  // On top, modal and without a back button: it swallows Back rather than handing
                  // it to the offer beneath.
                  s.panel("Loading", false, false);
                },
                {kBack, kBack},
                ""},
        KeyCase{"PanelThatIsNotModalLetsBackThrough",
                [](Screen& s) {
                  s.panel("Offer", true, false);
                  // A prompt beside the offer, clear of its close button.
                  Object& prompt = s.panel("Prompt", false, true, /*modal=*/false).object();
                  // Shrunk to 400 x 300 around a point 300 above the centre, the prompt spans 150
                  // to 450 upwards. The offer's close button spans 740 to 860 and stays uncovered,
                  // so Back can pass through to it.
                  prompt.size = {400, 300};
                  prompt.localPosition = {0, 300, 0};
                },
                {kBack},
                "Offer/Close"},
        KeyCase{"CoveredBackButtonIsNotPressed",
                [](Screen& s) {
                  s.panel("Offer", true, false);
                  // The veil is no KeyPanel, so the offer is still the top panel for the keys; its
                  // button is refused because a finger could not reach it either.
                  s.w.element("UnmarkedVeil", {0, 0}, {1080, 1920});
                },
                {kBack, kEnter},
                ""},
        KeyCase{"BackButtonThatIsNotInteractableIsNotPressed",
                [](Screen& s) { s.panel("Offer", true, false).backButton->setInteractable(false); },
                {kBack},
                ""},
        KeyCase{"HigherSortingCanvasIsOnTopWhateverTheTreeOrder",
                [](Screen& s) {
                  Object& popup = *s.w.engine.addToScene(std::make_unique<Object>("Popup"));
                  popup.addComponent<engine::Canvas>().sortingOrder = 5;
                  s.panel("Above", true, false, true, &popup);
                  // First in the tree, the popup would be the lowest by order alone; sortingOrder
                  // 5 still puts it on top.
                  popup.setSiblingIndex(0);
                  s.panel("Below", true, false);
                },
                {kBack, kBack},
                "Above/Close Below/Close"},
        KeyCase{"EnterPressesTheTopPanelsDefault",
                [](Screen& s) {
                  // Enter presses Upper's default and leaves it open, Back closes it, and the
                  // second Enter then reaches Lower.
                  s.panel("Lower", true, true);
                  s.panel("Upper", true, true);
                },
                {kEnter, kBack, kEnter},
                "Upper/Ok Upper/Close Lower/Ok"},
        KeyCase{"ModalPanelWithoutDefaultKeepsEnterFromWhatIsUnder",
                [](Screen& s) {
                  s.panel("Lower", true, true);
                  s.panel("Notice", false, false);
                },
                {kEnter},
                ""},
        KeyCase{"NothingOnTheScreenTakesTheKeys", [](Screen&) {}, {kBack, kEnter, UiKey::Left}, ""}),
    [](const ::testing::TestParamInfo<KeyCase>& p) { return std::string(p.param.name); });

TEST(KeysOnPanels, EscapeFirstEndsTheEditingOfAFocusedField) {
  Screen s;
  KeyPanel& panel = s.panel("Profile", true, false);
  Object& fieldObject = s.w.element("Name", {0, 200}, {600, 120}, &panel.object());
  auto& field = fieldObject.addComponent<engine::InputField>();
  // The field sits 200 above the centre at (540, 960), so this tap lands in its middle and gives
  // it the focus.
  s.w.tapAt({540, 1160});
  ASSERT_TRUE(field.isFocused());
  s.key(kBack);
  EXPECT_FALSE(field.isFocused());
  EXPECT_EQ(s.presses(), "") << "the key ended the editing and did nothing else";
  s.key(kBack);
  EXPECT_EQ(s.presses(), "Profile/Close");
}

// A wardrobe: two strips of ten 220-wide items in a 1080-wide view, and a
// category button per strip that shows its strip and hides the other, as the
// contest does. Every press is recorded.
struct Wardrobe : Screen {
  engine::StripNavigator* nav = nullptr;
  Object* strips = nullptr;
  Object* ring = nullptr;
  // Index 0 is the dress strip and 1 the hair strip, the same order as the category buttons.
  engine::ScrollRect* views[2] = {};

  Wardrobe() {
    Object& root = w.element("Wardrobe", {0, -700}, {1080, 520});
    strips = root.createChild("Strips");
    Object& cats = *root.createChild("Categories");
    const char* names[] = {"Dress", "Hair"};
    for (int c = 0; c < 2; ++c) {
      Object& view = w.element(names[c], {0, 0}, {1080, 290}, strips);
      view.addComponent<engine::RectMask>();
      views[c] = &view.addComponent<engine::ScrollRect>();
      Object& content = *view.createChild("Content");
      // Anchored and pivoted at the middle of the left edge, the content starts at the view's left
      // side and grows to the right.
      content.anchorMin = content.anchorMax = content.pivot = {0, 0.5f};
      // Ten items of 220 and nine gaps of 16 take 2344, more than twice the view's 1080, so the
      // later items come into view only by scrolling.
      content.addComponent<engine::HorizontalLayout>().spacing = 16;
      views[c]->content = Ref<Object>(&content);
      for (int i = 0; i < 10; ++i) {
        const std::string item = std::string(names[c]) + std::to_string(i);
        // The item's name is copied into the listener, since the local string is gone after this
        // round.
        w.element(item, {0, 0}, {220, 220}, &content).addComponent<Button>().addListener([this, item] {
          pressed.push_back(item);
        });
      }
      Button& cat = w.element(names[c], {-400.0f + 200.0f * static_cast<float>(c), 200}, {150, 150}, &cats)
                        .addComponent<Button>();
      cat.addListener([this, c] {
        pressed.push_back(std::string("category ") + (c == 0 ? "Dress" : "Hair"));
        // Exactly one strip stays active after a category press, and the navigator has to follow
        // that change.
        strips->find("Dress")->setActive(c == 0);
        strips->find("Hair")->setActive(c == 1);
      });
    }
    // Both strips are still active at this point, so the order alone decides which one is current.
    strips->child(1)->setSiblingIndex(0);  // the dress strip last: drawn on top, the current one
    ring = &w.element("Ring", {0, 0}, {248, 248});
    // The ring is drawn over the focused item; as a raycast target it would take the touch meant
    // for that item.
    ring->getComponent<engine::Image>()->raycastTarget = false;
    ring->setActive(false);
    nav = &root.addComponent<engine::StripNavigator>();
    nav->strips = Ref<Object>(strips);
    nav->categories = Ref<Object>(&cats);
    nav->focusRing = Ref<Object>(ring);
    // One frame lets the layout place the items before the first key arrives.
    w.frame();
  }
  // Gives "none" while no focus is shown, so tests can compare names without handling a null
  // button.
  std::string focused() {
    Button* b = nav->focusedButton();
    return b ? b->object().name() : "none";
  }
  // Whether the focused item lies whole inside its strip's view.
  bool focusedInView() {
    // Measures against the dress strip only and needs a shown focus, as focusedButton() is used
    // without a null check. Only the horizontal extent matters, because the strip scrolls
    // sideways.
    const engine::Rect view = engine::geometryOf(*strips->find("Dress")).screenBounds();
    const engine::Rect item = engine::geometryOf(nav->focusedButton()->object()).screenBounds();
    return item.xMin >= view.xMin && item.xMax <= view.xMax;
  }
};

TEST(StripNavigator, ArrowsMoveAVisibleFocusThatEnterPressesAsATap) {
  Wardrobe d;
  EXPECT_EQ(d.focused(), "none");
  d.key(UiKey::Right);  // the first key shows the focus where it is
  EXPECT_EQ(d.focused(), "Dress0");
  EXPECT_TRUE(d.ring->activeSelf());
  d.key(UiKey::Left);
  EXPECT_EQ(d.focused(), "Dress0") << "the first item is the end";
  // Nine steps lead from Dress0 to Dress9; the three left over must stay there and not wrap round.
  for (int i = 0; i < 12; ++i) d.key(UiKey::Right);
  EXPECT_EQ(d.focused(), "Dress9") << "the last item is the other end";
  EXPECT_TRUE(d.focusedInView()) << "the strip scrolls the focus into view";
  EXPECT_GT(d.views[0]->horizontalNormalizedPosition(), 0.99f);
  d.key(UiKey::Enter);
  // The record holds this one press, so moving the focus did not press the items it passed.
  EXPECT_EQ(d.presses(), "Dress9");
  const engine::Vec2 ringAt = engine::screenCenterOf(*d.ring);
  const engine::Vec2 itemAt = engine::screenCenterOf(d.nav->focusedButton()->object());
  EXPECT_NEAR(ringAt.x, itemAt.x, 0.5f);
  EXPECT_NEAR(ringAt.y, itemAt.y, 0.5f);

  // A point high above the wardrobe, which ends at y = 520, so the tap presses no item and only
  // switches from keys to finger.
  d.w.tapAt({540, 1800});  // a finger hides the focus; the next key shows it where it was
  EXPECT_FALSE(d.ring->activeSelf());
  EXPECT_EQ(d.focused(), "none");
  d.key(UiKey::Right);
  EXPECT_EQ(d.focused(), "Dress9");
}

TEST(StripNavigator, UpAndDownPressTheNeighbourCategoryAndEachStripKeepsItsPlace) {
  Wardrobe d;
  d.key(UiKey::Right);
  // The first Right only showed the focus on Dress0; this one moves it to Dress1, the place to be
  // remembered.
  d.key(UiKey::Right);
  d.key(UiKey::Down);
  EXPECT_EQ(d.presses(), "category Hair");
  EXPECT_EQ(d.focused(), "Hair0");
  // Hair is the last category, so the key must neither wrap to Dress nor press Hair a second time.
  d.key(UiKey::Down);
  EXPECT_EQ(d.presses(), "category Hair") << "no category after the last";
  d.key(UiKey::Up);
  // The hair strip opened at its own first item, and the dress strip comes back at Dress1: each
  // keeps its own position.
  EXPECT_EQ(d.focused(), "Dress1");
  EXPECT_EQ(d.presses(), "category Hair category Dress");
}

TEST(StripNavigator, PanelsOverTheWardrobeTakeTheFocusAndTheKeys) {
  Wardrobe d;
  d.key(UiKey::Right);
  // An offer that covers the strip takes the focus to its default at once.
  KeyPanel& offer = d.panel("Offer", true, true);
  // No key is pressed here; the frame alone must move the focus to the offer.
  d.w.frame();
  EXPECT_EQ(d.focused(), "Ok");
  d.key(UiKey::Right);
  d.key(UiKey::Down);
  EXPECT_EQ(d.presses(), "") << "the covered wardrobe hears no arrows";
  d.key(kEnter);
  d.key(kBack);
  EXPECT_EQ(d.presses(), "Offer/Ok Offer/Close");
  EXPECT_FALSE(offer.object().activeSelf());
  EXPECT_EQ(d.focused(), "Dress0") << "closing the offer gives the focus back to the strip";

  // A prompt beside the strip (not modal) gets the focus after a choice;
  // Enter, Enter is choose and confirm, an arrow goes back to the strip.
  KeyPanel& prompt = d.panel("Prompt", false, true, /*modal=*/false);
  // Made small and placed clear of the strip, so the strip stays reachable while the prompt is
  // open.
  prompt.object().size = {400, 300};
  prompt.object().localPosition = {0, 300, 0};
  // Presses Dress0, the focused item, and after this choice the focus goes over to the prompt's
  // default.
  d.key(kEnter);
  EXPECT_EQ(d.focused(), "Ok");
  d.key(kEnter);
  // This first arrow only brings the focus back to Dress0; the next one moves it on to Dress1,
  // which the last Enter presses.
  d.key(UiKey::Right);
  EXPECT_EQ(d.focused(), "Dress0") << "back on the strip where the focus was";
  d.key(UiKey::Right);
  d.key(kEnter);
  EXPECT_EQ(d.presses(), "Offer/Ok Offer/Close Dress0 Prompt/Ok Dress1");
}

}  // namespace
