// The dressing screen's wardrobe at a phone's size: every button a finger can
// hit, and the strips' arrows beside the tiles, never over one, on every page.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/widgets/item_info.h"
#include "game/frontend/button_scroll.h"
#include "game/frontend/scroll_view_system.h"
#include "game/game_components.h"
#include "platform/core/log.h"
#include "platform/data/scene_loader.h"
#include "platform/platform_components.h"
#include "platform/ui/button.h"
#include "platform/ui/geometry.h"
#include "platform/ui/scroll_rect.h"

namespace {

// A 540 x 960 window shows the 1080 x 1920 canvas at half size; a finger
// needs 48 px.
constexpr float kMinTarget = 96;

std::unique_ptr<engine::Object> wardrobeOf(const std::string& scene) {
  engine::setLogToStdout(false);
  engine::registerPlatformComponents();
  runway::registerGameComponents();
  engine::SceneLoader loader{RUNWAY_TEST_CONTENT};
  return loader.buildScene(scene);
}

bool overlaps(const engine::Rect& a, const engine::Rect& b) { return !a.intersect(b).empty(); }

const std::vector<std::string> kModes = {"BridalFashiomMode", "DressUpDashMode", "FashionDivaMode",
                                         "FashionSagaMode"};

TEST(WardrobeTiles, EveryButtonOfTheWardrobeIsAFingerWide) {
  for (const std::string& mode : kModes) {
    SCOPED_TRACE(mode);
    std::unique_ptr<engine::Object> root = wardrobeOf(mode);
    ASSERT_TRUE(root);
    engine::Object* wardrobe = root->find("Canvas/Wardrobe");
    ASSERT_TRUE(wardrobe);
    std::vector<const engine::Object*> targets;
    for (const auto* b : wardrobe->getComponentsInChildren<engine::Button>(engine::Inactive::Include))
      targets.push_back(&b->object());
    for (const auto* b : wardrobe->getComponentsInChildren<ButtonScroll>(engine::Inactive::Include))
      targets.push_back(&b->object());
    ASSERT_GT(targets.size(), 100u);
    for (const engine::Object* t : targets) {
      const engine::Rect r = engine::geometryOf(*t).screenBounds();
      EXPECT_GE(r.width(), kMinTarget) << t->path();
      EXPECT_GE(r.height(), kMinTarget) << t->path();
    }
  }
}

// The chosen tile's button is not interactable (a second tap changes
// nothing); it must still be drawn as it is, its frame showing the choice,
// not greyed as a disabled button is.
TEST(WardrobeTiles, TheChosenTileIsNeverVeiled) {
  for (const std::string& mode : kModes) {
    SCOPED_TRACE(mode);
    std::unique_ptr<engine::Object> root = wardrobeOf(mode);
    ASSERT_TRUE(root);
    engine::Object* strips = root->find("Canvas/Wardrobe/Strips");
    ASSERT_TRUE(strips);
    const auto tiles = strips->getComponentsInChildren<ItemInfo>(engine::Inactive::Include);
    ASSERT_GT(tiles.size(), 100u);
    for (const ItemInfo* tile : tiles) {
      ASSERT_TRUE(tile->itemBtn) << tile->object().path();
      EXPECT_EQ(tile->itemBtn->disabledColor, (engine::Color{255, 255, 255, 255})) << tile->object().path();
    }
  }
}

// Each item strip and the category strip from its first page to its last, a
// tap on the right arrow at a time: the arrows cover no tile that shows, each
// page shows whole tiles only, and a page is never skipped.
TEST(WardrobeTiles, ArrowsStandBesideTheTilesOnEveryPage) {
  for (const std::string& mode : kModes) {
    SCOPED_TRACE(mode);
    std::unique_ptr<engine::Object> root = wardrobeOf(mode);
    ASSERT_TRUE(root);
    engine::Object* items = root->find("Canvas/Wardrobe/Strips");
    engine::Object* categories = root->find("Canvas/Wardrobe/Categories");
    ASSERT_TRUE(items && categories);
    std::vector<engine::Object*> strips{categories};
    for (std::size_t s = 0; s < items->childCount(); ++s) strips.push_back(items->child(s));
    for (engine::Object* each : strips) {
      engine::Object& strip = *each;
      SCOPED_TRACE(strip.name());
      auto* view = strip.getComponent<engine::ScrollRect>();
      auto* system = strip.getComponent<ScrollViewSystem>();
      ASSERT_TRUE(view && system && system->_leftButton && system->_rightButton);
      const engine::Rect shown = engine::geometryOf(strip).screenBounds();
      const engine::Rect left = engine::geometryOf(system->_leftButton->object()).screenBounds();
      const engine::Rect right = engine::geometryOf(system->_rightButton->object()).screenBounds();
      const auto tiles = strip.getComponentsInChildren<ItemInfo>(engine::Inactive::Include);
      ASSERT_GT(tiles.size(), 4u);
      // Between the arrows: a tile there shows; one wholly under an arrow's band does not.
      const engine::Rect between{left.xMax, shown.yMin, right.xMin, shown.yMax};
      std::vector<bool> seen(tiles.size(), false);
      view->setHorizontalNormalizedPosition(0);
      for (int page = 0; page < 10; ++page) {
        for (std::size_t i = 0; i < tiles.size(); ++i) {
          const engine::Rect r = engine::geometryOf(tiles[i]->object()).screenBounds();
          if (!overlaps(r, between)) continue;
          EXPECT_FALSE(overlaps(r, left) || overlaps(r, right)) << "item " << i << " on page " << page;
          seen[i] = true;
        }
        const float before = view->horizontalNormalizedPosition();
        view->stepPage(1, system->PageMargin);
        if (view->horizontalNormalizedPosition() == before) break;
      }
      EXPECT_EQ(view->horizontalNormalizedPosition(), 1.0f);
      for (std::size_t i = 0; i < tiles.size(); ++i) EXPECT_TRUE(seen[i]) << "item " << i << " never shown whole";
    }
  }
}

}  // namespace
