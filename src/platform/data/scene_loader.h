#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/data/settings.h"

namespace engine {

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
