#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/log.h"
#include "platform/media/display.h"
#include "platform/media/sprite_cache.h"
#include "platform/ui/ui_world.h"

using engine::testkit::UiWorld;

namespace {

// A scene whose one picture nobody asked for ahead: its first draw finds it
// still being rasterised on the raster thread. The second shows it larger,
// so it waits for a raster of its own.
std::unique_ptr<engine::Object> pictured(const std::string& name) {
  auto root = std::make_unique<engine::Object>(name);
  engine::Object& canvas = *root->createChild("Canvas");
  canvas.addComponent<engine::Canvas>();
  engine::Object& card = *canvas.createChild("Card");
  card.size = name == "First" ? engine::Vec2{350, 250} : engine::Vec2{1050, 750};
  card.addComponent<engine::Image>().sprite = "card";
  return root;
}

TEST(WindowFirstFrame, EachScenesFirstFrameWaitsForItsPicturesStillBeingRasterised) {
  UiWorld w;
  w.engine.setSceneList({"First", "Second"});
  w.engine.setSceneSource(pictured);
  engine::DisplayOptions o;
  o.contentDir = std::filesystem::path(RUNWAY_TEST_FIXTURES) / "render";
  o.fontDir = std::filesystem::path(RUNWAY_TEST_CONTENT) / "fonts";
  engine::SpriteCacheOptions threaded;
  threaded.threads = 1;
  o.sprites = std::make_shared<engine::SpriteCache>(nullptr, o.contentDir / "art", threaded);
  o.wholeFirstFrameMs = 60'000;  // far past any machine's raster of one card
  auto display = engine::createWindowDisplay(o);
  if (!display) GTEST_SKIP() << "no window could be opened here";
  // The first scene, and one loaded once the game runs: each shows its picture at once.
  for (const char* scene : {"First", "Second"}) {
    engine::clearRecentLogLines();
    ASSERT_TRUE(w.engine.loadSceneNow(scene));
    display->present(w.engine);
    EXPECT_TRUE(display->presentDrew());
    EXPECT_FALSE(engine::logContains("first shown with")) << scene;
    EXPECT_TRUE(engine::logContains("Scene '" + std::string(scene) + "' waited")) << scene;
  }
}

}  // namespace
