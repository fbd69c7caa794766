// The game's own content as it ships: every scene of the scene list and every
// prefab builds without an error, so a broken file fails here, not on a
// player's screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/hooks.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/data/scene_loader.h"

namespace fs = std::filesystem;

namespace {

TEST(Content, EveryListedSceneAndEveryPrefabLoads) {
  engine::setLogToStdout(false);
  runway::registerAllComponents();
  engine::Engine engine;
  const engine::SceneLoader loader(RUNWAY_TEST_CONTENT);
  const std::vector<std::string> scenes = loader.readSceneList();
  ASSERT_FALSE(scenes.empty());
  for (const std::string& named : {loader.readFirstScene(), loader.readHomeScene()})
    EXPECT_NE(std::find(scenes.begin(), scenes.end(), named), scenes.end())
        << named << " is not in the scene list";

  int built = 0;
  for (const std::string& scene : scenes) {
    try {
      EXPECT_NE(loader.buildScene(scene), nullptr) << scene;
      ++built;
    } catch (const std::exception& e) {
      ADD_FAILURE() << "scene " << scene << ": " << e.what();
    }
  }
  EXPECT_EQ(built, static_cast<int>(scenes.size()));

  int prefabs = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(RUNWAY_TEST_CONTENT) / "prefabs")) {
    if (entry.path().extension() != ".json") continue;
    ++prefabs;
    try {
      EXPECT_NE(loader.buildPrefab(entry.path().stem().string()), nullptr) << entry.path();
    } catch (const std::exception& e) {
      ADD_FAILURE() << "prefab " << entry.path().filename().string() << ": " << e.what();
    }
  }
  EXPECT_GT(prefabs, 0);
}

}  // namespace
