#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/data/scene_loader.h"
#include "platform/media/scene_pictures.h"
#include "platform/ui/ui_components.h"

namespace {

using engine::PictureUse;

// The pictures a scene will draw, found before it is shown: at the size they
// are drawn at (scale and depth applied), the shown ones before those of
// panels that open later, each picture and size once, and what a
// component's collector adds.
TEST(ScenePictures, AreFoundAtTheirDrawnSizeShownOnesFirst) {
  engine::setLogToStdout(false);
  engine::registerUiComponents();
  engine::addPictureCollector([](const engine::Object& root, std::vector<PictureUse>& out) {
    if (root.find("Canvas/Probe")) out.push_back({"wardrobe/item", {10, 10}, false});
  });
  engine::SceneLoader loader(RUNWAY_TEST_FIXTURES "/content");
  auto root = loader.buildFromJson(nlohmann::json::parse(R"({"objects": [
    {"name": "Canvas", "components": [{"type": "Canvas", "perspective": 1500}], "children": [
      {"name": "Panel", "active": false, "children": [
        {"name": "Offer", "size": [300, 300], "components": [{"type": "Image", "sprite": "b"}]}]},
      {"name": "Scaled", "size": [200, 100], "scale": 2, "components": [{"type": "Image", "sprite": "a"}]},
      {"name": "Near", "size": [100, 100], "pos": [0, 0, -750], "components": [{"type": "Image", "sprite": "a"}]},
      {"name": "Behind", "size": [100, 100], "pos": [0, 0, -2000], "components": [{"type": "Image", "sprite": "a"}]},
      {"name": "Plain", "size": [100, 100], "components": [{"type": "Image"}]},
      {"name": "Off", "size": [80, 80], "components": [{"type": "Image", "sprite": "c", "enabled": false}]},
      {"name": "Twin1", "size": [50, 50], "components": [{"type": "Image", "sprite": "c", "preserveAspect": true}]},
      {"name": "Twin2", "size": [50, 50], "components": [{"type": "Image", "sprite": "c", "preserveAspect": true}]},
      {"name": "Probe"}]}]})"),
                                   "scenes/Pictures.json");
  const std::vector<PictureUse> expected{
      {"a", {400, 200}, false, false},     // scale 2
      {"a", {200, 200}, false, false},     // halfway to the viewer: twice as large
      {"c", {50, 50}, true, false},        // two buttons of one look: one raster
      {"b", {300, 300}, false, true},      // on a panel that opens later
      {"c", {80, 80}, false, true},        // an image switched on later
      {"wardrobe/item", {10, 10}, false}};  // a collector's, later unless it says so
  const std::vector<PictureUse> found = engine::scenePictures(*root);
  ASSERT_EQ(found.size(), expected.size());
  for (std::size_t i = 0; i < found.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(found[i].sprite, expected[i].sprite);
    EXPECT_NEAR(found[i].size.x, expected[i].size.x, 0.01f);
    EXPECT_NEAR(found[i].size.y, expected[i].size.y, 0.01f);
    EXPECT_EQ(found[i].preserveAspect, expected[i].preserveAspect);
    EXPECT_EQ(found[i].later, expected[i].later);
  }
}

}  // namespace
