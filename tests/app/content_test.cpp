// The game's own content as it ships: every scene of the scene list and every
// prefab builds without an error, so a broken file fails here, not on a
// player's screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "app/hooks.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/data/scene_loader.h"
#include "platform/data/settings.h"
#include "platform/services/temp_folder.h"
#include "support/tree_dump.h"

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

  // Every wardrobe file is one a listed scene reads (a scene load above read
  // and checked it), so none is edited in vain.
  std::set<std::string> read;
  for (const std::string& scene : scenes) {
    std::ifstream in(fs::path(RUNWAY_TEST_CONTENT) / "scenes" / (scene + ".json"));
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_object() && doc.contains("data") && doc["data"].contains("wardrobe"))
      read.insert(doc["data"]["wardrobe"].get<std::string>());
  }
  int wardrobes = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(RUNWAY_TEST_CONTENT) / "wardrobe")) {
    ++wardrobes;
    EXPECT_TRUE(read.contains(entry.path().stem().string())) << entry.path() << " is read by no listed scene";
  }
  EXPECT_EQ(wardrobes, 4);
}

// A wardrobe file that does not fit its scene stops that scene's load, naming
// the wardrobe file, the path in it and what was expected.
TEST(Content, AWardrobeThatDoesNotFitItsStripsFailsTheSceneLoad) {
  engine::setLogToStdout(false);
  runway::registerAllComponents();
  engine::Engine engine;
  engine::testkit::TempFolder tmp;
  const fs::path real = RUNWAY_TEST_CONTENT;
  for (const auto& entry : fs::directory_iterator(real))
    if (entry.path().filename() != "wardrobe") fs::create_directory_symlink(entry.path(), tmp / entry.path().filename());
  fs::create_directory(tmp / "wardrobe");
  std::ifstream in(real / "wardrobe" / "FashionSagaMode.json");
  nlohmann::json w = nlohmann::json::parse(in);
  w["categories"]["Blush"].erase(14);
  std::ofstream(tmp / "wardrobe" / "FashionSagaMode.json") << w.dump(1);
  const engine::SceneLoader loader(tmp.path());
  try {
    loader.buildScene("FashionSagaMode");
    ADD_FAILURE() << "the scene loaded";
  } catch (const engine::SceneError& e) {
    EXPECT_EQ(e.file(), "wardrobe/FashionSagaMode.json");
    EXPECT_EQ(e.jsonPath(), "/categories/Blush");
    EXPECT_NE(e.expected().find("one item per item button of the strip Canvas/Wardrobe/Strips/Blush (15)"),
              std::string::npos)
        << e.what();
  }
  EXPECT_NE(loader.buildScene("Splash"), nullptr);
}

// Built a few objects at a time (as a scene is built ahead of its load),
// every listed scene is the tree its whole build makes.
TEST(Content, EveryListedSceneBuiltInSlicesIsItsWholeTree) {
  engine::setLogToStdout(false);
  runway::registerAllComponents();
  engine::Engine engine;
  const engine::SceneLoader loader(RUNWAY_TEST_CONTENT);
  for (const std::string& scene : loader.readSceneList()) {
    SCOPED_TRACE(scene);
    engine::SceneBuild build(loader, scene);
    int slices = 0;
    while (!build.step(7)) ++slices;
    EXPECT_GT(slices, 0);
    EXPECT_EQ(testing_support::dumpTree(*build.take()).dump(1),
              testing_support::dumpTree(*loader.buildScene(scene)).dump(1));
  }
}

}  // namespace
