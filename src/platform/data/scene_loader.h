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
  friend class SceneBuild;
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
  std::unique_ptr<Object> buildTree(nlohmann::json composed, const std::string& fileLabel) const;
  // One object with its components, without its children.
  std::unique_ptr<Object> buildNode(const nlohmann::json& obj, BindContext& ctx, Object* sceneRoot) const;

  std::filesystem::path contentDir_;
  std::shared_ptr<FileCache> files_;  // shared by copies (the engine's scene source)
};

// A scene's tree built a bounded number of objects at a time, so that a
// scene built ahead of its load can be spread over frames. It makes the tree
// buildScene makes, in the same order; the tree is detached and not live, so
// nothing in it awakes or starts before it is taken whole. The loader must
// outlive it.
class SceneBuild {
 public:
  // Reads and composes the scene (prefabs, patches, data files) at once;
  // throws SceneError as buildScene does.
  SceneBuild(const SceneLoader& loader, const std::string& sceneName);
  SceneBuild(const SceneLoader& loader, nlohmann::json composed, std::string fileLabel);
  // What the first constructor reads and composes, for the second: callable
  // from any thread (it makes no object, and the loader's parsed files are
  // shared under a lock), so a scene built ahead is composed beside the frames.
  static nlohmann::json compose(const SceneLoader& loader, const std::string& sceneName);
  static std::string fileLabel(const std::string& sceneName) { return "scenes/" + sceneName + ".json"; }
  SceneBuild(const SceneBuild&) = delete;
  SceneBuild& operator=(const SceneBuild&) = delete;

  // Builds up to `objects` more objects (at least one), then, once all are
  // built, resolves the references. True when the tree is whole. A fault in
  // the scene throws SceneError; the build is then of no further use.
  bool step(std::size_t objects);
  bool whole() const { return whole_; }
  std::size_t objectsBuilt() const { return built_; }
  // The whole tree, whatever is still to build built first; null once taken.
  std::unique_ptr<Object> take();

 private:
  struct Pending {
    const nlohmann::json* obj;
    Object* parent;
    std::string path;
  };
  void pushChildren(const nlohmann::json& list, Object* parent, const std::string& path);

  const SceneLoader& loader_;
  nlohmann::json composed_;
  BindContext ctx_;
  std::unique_ptr<Object> root_;
  std::vector<Pending> todo_;  // a stack: the next object to build is last
  std::size_t built_ = 0;
  bool whole_ = false;
};

}  // namespace engine
