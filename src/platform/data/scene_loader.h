#pragma once

#include <filesystem>
#include <functional>
#include <string_view>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/data/settings.h"

namespace engine {

// A reader of one kind of data file a scene names under "data" (e.g.
// "data": {"wardrobe": "FashionSagaMode"} reads <content>/wardrobe/FashionSagaMode.json).
// It is given the composed scene ({"children": [objects...]}, prefabs and
// patches applied) and the parsed file, and writes what the file says into
// the scene before it is built; it throws SceneError naming `dataFile` and
// the JSON path in it for anything it cannot use. Register before loading.
using SceneDataReader = std::function<void(nlohmann::json& composed, const nlohmann::json& data,
                                           const std::string& dataFile, const std::string& sceneFile)>;
void registerSceneData(const std::string& kind, SceneDataReader reader);
// The object at `path` (names joined by "/", from the scene root) in a
// composed scene, or null.
nlohmann::json* findComposedObject(nlohmann::json& composed, std::string_view path);

// Builds object trees from the scene files under <content>/scenes and the
// prefabs under <content>/prefabs. The format is described in
// content/scenes/README.md. Every error throws SceneError naming the file,
// the JSON path and what was expected there.
class SceneLoader {
 public:
  explicit SceneLoader(std::filesystem::path contentDir);

  const std::filesystem::path& contentDir() const { return contentDir_; }
  // The build order from scenes/index.json ("scenes": [...]).
  std::vector<std::string> readSceneList() const;
  // The scene to start in ("first" in index.json, else the first listed).
  std::string readFirstScene() const;
  // The scene a player is sent back to when another cannot be opened ("home"
  // in index.json, else the first scene).
  std::string readHomeScene() const;

  // A detached tree whose children are the scene's top-level objects.
  std::unique_ptr<Object> buildScene(const std::string& sceneName) const;
  std::unique_ptr<Object> buildFromJson(const nlohmann::json& scene, const std::string& fileLabel) const;
  // One prefab as a detached object.
  std::unique_ptr<Object> buildPrefab(const std::string& prefabName) const;

  // A scene source for the engine: logs a SceneError and returns null.
  SceneSource source() const;

 private:
  struct FileCache;
  struct Load;
  std::shared_ptr<const nlohmann::json> readJsonFile(const std::filesystem::path& file, const std::string& label) const;
  void applySceneData(nlohmann::json& root, const nlohmann::json& scene, const std::string& label) const;
  nlohmann::json composeScene(const nlohmann::json& scene, const std::string& label, int depth, Load& load) const;
  void expandInPlace(nlohmann::json& obj, const std::string& file, const std::string& path, int depth,
                     Load& load) const;
  const nlohmann::json& expandedPrefab(const std::string& name, const std::string& file, const std::string& path,
                                       int depth, Load& load) const;
  void applyPatches(nlohmann::json& target, const nlohmann::json& patch, const std::string& file,
                    const std::string& path, const std::string& baseFile, const std::string& baseName) const;
  std::unique_ptr<Object> buildTree(const nlohmann::json& composed, const std::string& fileLabel) const;
  std::unique_ptr<Object> buildObject(const nlohmann::json& obj, BindContext& ctx,
                                      Object* sceneRoot) const;

  std::filesystem::path contentDir_;
  std::shared_ptr<FileCache> files_;  // shared by copies (the engine's scene source)
};

}  // namespace engine
