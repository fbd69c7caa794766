/*
 * Turns scene and prefab JSON into a tree of Objects in two phases. Composing works on JSON alone:
 * a base scene is composed first and patched, prefab instances give way to their expanded, patched
 * bodies, and registered readers apply data files to the result. Building then walks the composed
 * JSON with a stack instead of recursion, creates objects with their components, and runs the
 * deferred work after the last object exists. Faults in the content leave as SceneError with a
 * file and JSON path; source() logs them and returns null instead. Parsed files sit in a cache
 * behind a mutex and are copied before being changed.
 */
#include "platform/data/scene_loader.h"

#include "platform/data/json_text.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <unordered_map>

#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"

namespace engine {
namespace {

using json = nlohmann::json;
// Limits prefabs inside prefabs and, separately, scenes based on scenes. It is also what ends a
// cycle: a prefab that contains itself is not in Load::prefabs until its expansion is done, so it
// is expanded again one level deeper until the limit throws.
constexpr int kMaxPrefabDepth = 16;

std::string describe(const json& j) { return detail::describeJson(j); }

// Doesn't return, so code after a failed check may rely on what was checked.
[[noreturn]] void fail(const std::string& file, const std::string& path, const std::string& expected,
                       const json& found) {
  throw SceneError(file, path, expected, describe(found));
}

// These keys steer the patching and are read by applyPatches. Copying them into the base would
// leave "prefab" on an object that is already expanded, and a later walk over its parent's
// children would expand it again.
bool isPatchKey(const std::string& key) {
  return key == "prefab" || key == "overrides" || key == "replace" || key == "remove";
}

// Merges a partial object (an instance's keys, an override) onto a full one:
// plain keys replace, components are matched by type (and "index", their
// position among those of that type) and their settings merged or, with
// "remove": true, taken away; children are appended. `baseFile` names where
// the full object came from, for complaints about its own shape.
void mergeObject(json& base, const json& patch, const std::string& file, const std::string& path,
                 const std::string& baseFile) {
  for (const auto& [key, value] : patch.items()) {
    // Paths for complaints, made only when there is one.
    auto at = [&path, &key = key] { return path + "/" + key; };
    if (key == "components") {
      if (!value.is_array()) fail(file, at(), "a list of components", value);
      if (!base.contains("components")) base["components"] = json::array();
      json& comps = base["components"];
      if (!comps.is_array()) fail(baseFile, "/components", "a list of components", comps);
      for (std::size_t i = 0; i < value.size(); ++i) {
        const json& pc = value[i];
        auto cat = [&at, i] { return at() + "/" + std::to_string(i); };
        if (!pc.is_object() || !pc.contains("type") || !pc["type"].is_string())
          fail(file, cat() + "/type", "a component type name", pc.is_object() ? pc.value("type", json()) : pc);
        long long wanted = 0;
        const bool byIndex = pc.contains("index");
        if (byIndex) {
          // is_number_integer also accepts unsigned values; one past the range of long long turns
          // negative in get and is refused here too.
          if (!pc["index"].is_number_integer() || pc["index"].get<long long>() < 0)
            fail(file, cat() + "/index", "the position among components of this type (0 for the first)", pc["index"]);
          wanted = pc["index"].get<long long>();
        }
        const bool remove = pc.contains("remove");
        if (remove && !pc["remove"].is_boolean()) fail(file, cat() + "/remove", "true or false", pc["remove"]);
        // comps.size() stands for "not found" in both searches below and in the choice between
        // merging and appending.
        std::size_t found = comps.size();
        long long seen = 0;
        // For components A, B, B and a patch of type B with index 1: at k = 1 seen is 0, which is
        // not 1, and becomes 1; at k = 2 it equals wanted, so found = 2. Without an index wanted
        // is 0 and the first B is taken.
        for (std::size_t k = 0; k < comps.size() && found == comps.size(); ++k)
          if (comps[k].is_object() && comps[k].contains("type") && comps[k]["type"] == pc["type"] && seen++ == wanted)
            found = k;
        // A base may hold a component under a role (a placeholder); the first
        // type named on it that plays the role makes it that type.
        if (found == comps.size() && !byIndex && !remove) {
          // A role is a type name the registry doesn't know, so a component that already has a
          // registered type is not taken over. The merge below then overwrites "type" with the
          // patch's type and keeps the settings given under the role.
          const ComponentType* type = componentTypes().find(pc["type"].get<std::string>());
          for (std::size_t k = 0; type && k < comps.size() && found == comps.size(); ++k)
            if (comps[k].is_object() && comps[k].contains("type") && comps[k]["type"].is_string() &&
                !componentTypes().find(comps[k]["type"].get<std::string>()) &&
                type->plays(comps[k]["type"].get<std::string>()))
              found = k;
        }
        // A patch with no index and no removal may miss: it then adds a new component. A position
        // or a removal has to hit something.
        if (found == comps.size() && (byIndex || (remove && pc["remove"].get<bool>())))
          fail(file, cat(), "a " + pc["type"].get<std::string>() + " component at position " + std::to_string(wanted) +
                              " on the object being patched (it has " + std::to_string(seen) + ")",
               pc);
        if (remove && pc["remove"].get<bool>()) {
          // Later entries count positions in the shortened list. Removing index 0 and then index 1
          // from three components of one type takes the first and the original third.
          comps.erase(comps.begin() + static_cast<std::ptrdiff_t>(found));
          continue;
        }
        // Looked up again for each entry, since emplace_back may move the list's elements. The
        // merge is one level deep: a setting whose value is a list or object is replaced whole.
        json& target = found == comps.size() ? comps.emplace_back(json::object()) : comps[found];
        for (const auto& [sk, sv] : pc.items())
          if (sk != "index" && sk != "remove") target[sk] = sv;
      }
    } else if (key == "children") {
      if (!value.is_array()) fail(file, at(), "a list of objects", value);
      if (!base.contains("children")) base["children"] = json::array();
      if (!base["children"].is_array()) fail(baseFile, "/children", "a list of objects", base["children"]);
      // Children are not matched by name, so one named like an existing child becomes a second
      // child of that name. Changing an existing child goes through "overrides".
      for (const auto& ch : value) base["children"].push_back(ch);
    } else if (!isPatchKey(key)) {
      // Replaced whole, not element by element: an instance with "pos": [10, 20] over a prefab's
      // [1, 2, 3] ends up with z = 0, because readVec3 fills in the missing z.
      base[key] = value;
    }
  }
}

// The list holding the object at `path` (names joined by '/') below `obj`,
// and its position there; null when there is none.
std::pair<json*, std::size_t> findChildSlot(json& obj, std::string_view path) {
  // The result points into obj's lists, so it holds only until a list on the way there grows or
  // shrinks. That is why applyPatches searches anew for each path.
  json* node = &obj;
  std::pair<json*, std::size_t> slot{nullptr, 0};
  while (!path.empty()) {
    std::size_t slash = path.find('/');
    std::string step(path.substr(0, slash));
    // The last step leaves an empty view, which ends the loop. "a//./b" takes the steps a and b,
    // as empty and "." steps are skipped.
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (step.empty() || step == ".") continue;
    if (!node->is_object() || !node->contains("children") || !(*node)["children"].is_array()) return {nullptr, 0};
    json& children = (*node)["children"];
    json* next = nullptr;
    // The first child with the name wins; later ones of the same name can't be reached while it is
    // there.
    for (std::size_t i = 0; i < children.size() && !next; ++i) {
      const json& ch = children[i];
      if (ch.is_object() && ch.contains("name") && ch["name"].is_string() && ch["name"].get<std::string>() == step) {
        next = &children[i];
        slot = {&children, i};
      }
    }
    if (!next) return {nullptr, 0};
    node = next;
  }
  return slot;
}

// findChildSlot gives null both for a miss and for a path without steps, since the root lies in no
// list. This tells them apart: "" or "." means obj itself, and an unknown name gives null.
json* findChildJson(json& obj, std::string_view path) {
  auto [list, i] = findChildSlot(obj, path);
  return list ? &(*list)[i] : (path.find_first_not_of("./") == std::string_view::npos ? &obj : nullptr);
}

// What a scene file may ask for: far past anything a 1080 x 1920 canvas shows,
// yet small enough that drawing it cannot take gigabytes.
constexpr float kMaxSize = 8192;       // canvas units per side
constexpr float kMaxScale = 64;
constexpr float kMaxPosition = 100000;

// changed is set but not cleared here, so one flag can collect the outcome for x, y and z.
float clampedOne(float v, float limit, bool& changed) {
  if (v > limit || v < -limit) {
    changed = true;
    return v > 0 ? limit : -limit;
  }
  return v;
}

// `path` makes the JSON path for the log line, only when one is written.
template <class V, class PathFn>
V clamped(V v, float limit, const std::string& file, PathFn path) {
  bool changed = false;
  v.x = clampedOne(v.x, limit, changed);
  v.y = clampedOne(v.y, limit, changed);
  // Vec2 and Vec3 share this function; z is touched only where the type has one.
  if constexpr (requires { v.z; }) v.z = clampedOne(v.z, limit, changed);
  // A value out of range is a warning, not a failure: a position of [200000, 5, 0] becomes
  // [100000, 5, 0] with one log line and the build goes on, whereas a wrong JSON type throws.
  if (changed) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(limit));
    log(file + ": at " + path() + ": values past " + buf + " (either way) were clamped to it; the screen is 1080 x 1920.");
  }
  return v;
}

// "<path>/children/<i>" for each child in turn, in one string.
class ChildPaths {
 public:
  explicit ChildPaths(const std::string& path) : path_(path + "/children/"), size_(path_.size()) {}
  // Returns the one buffer, so the text holds until the next call. For the path "/objects/2",
  // index 3 gives "/objects/2/children/3". expandInPlace makes its own ChildPaths at each level,
  // so deeper calls don't change the string their caller passed down.
  const std::string& operator()(std::size_t i) {
    path_.resize(size_);
    path_ += std::to_string(i);
    return path_;
  }

 private:
  std::string path_;
  std::size_t size_;
};

}  // namespace

// Files the loader has parsed, kept across loads while the file on disk is
// unchanged (same size and modification time), so loading a scene again does
// not parse its prefabs again.
struct SceneLoader::FileCache {
  struct Entry {
    std::filesystem::file_time_type modified;
    std::uintmax_t size = 0;
    // Shared and const: a caller keeps its document even when a newer version of the file replaces
    // the entry, and whoever needs to change it makes a copy.
    std::shared_ptr<const json> doc;
  };
  // Held for the lookup and for the insert, not while reading or parsing. Two threads that miss
  // together both parse the file, and the later insert stays.
  std::mutex mutex;
  std::unordered_map<std::string, Entry> files;
};

// What one load shares between its objects: each prefab is expanded once and
// copied into its instances.
struct SceneLoader::Load {
  // Holds finished expansions by prefab name. A new load starts with an empty map, so a prefab
  // changed on disk is expanded afresh.
  std::unordered_map<std::string, json> prefabs;
};

SceneLoader::SceneLoader(std::filesystem::path contentDir)
    : contentDir_(std::move(contentDir)), files_(std::make_shared<FileCache>()) {}

std::shared_ptr<const json> SceneLoader::readJsonFile(const std::filesystem::path& file,
                                                      const std::string& label) const {
  // An error in reading the time or size turns the cache off for this call, both lookup and
  // insert. The file is still opened below, and if that fails too, the exception comes from there.
  std::error_code ec;
  // Taken before the content is read. If the file changes in between, the entry carries the old
  // time with the new content, and the next call reads it again rather than keeping something
  // stale.
  const auto modified = std::filesystem::last_write_time(file, ec);
  const std::uintmax_t size = ec ? 0 : std::filesystem::file_size(file, ec);
  if (!ec) {
    std::lock_guard lock(files_->mutex);
    auto it = files_->files.find(file.string());
    if (it != files_->files.end() && it->second.modified == modified && it->second.size == size) return it->second.doc;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) throw SceneError(label, "", "a readable file", "nothing at " + file.string());
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string text = ss.str();
  // Bounded before parsing (the parser and every later walk recurse per level);
  // a number past a double's range fails as bad syntax does.
  std::string why;
  std::optional<json> parsed = parseOutsideJson(text, why);
  if (!parsed)
    throw SceneError(label, "", "valid JSON, nested at most " + std::to_string(kMaxJsonDepth) + " levels deep", why);
  auto doc = std::make_shared<const json>(std::move(*parsed));
  if (!ec) {
    std::lock_guard lock(files_->mutex);
    files_->files[file.string()] = FileCache::Entry{modified, size, doc};
  }
  return doc;
}

std::vector<std::string> SceneLoader::readSceneList() const {
  const std::string label = "scenes/index.json";
  auto doc = readJsonFile(contentDir_ / "scenes" / "index.json", label);
  const json& index = *doc;
  if (!index.is_object() || !index.contains("scenes") || !index["scenes"].is_array())
    fail(label, "/scenes", "a list of scene names", index);
  std::vector<std::string> names;
  for (std::size_t i = 0; i < index["scenes"].size(); ++i) {
    const json& n = index["scenes"][i];
    if (!n.is_string()) fail(label, "/scenes/" + std::to_string(i), "a scene name", n);
    names.push_back(n.get<std::string>());
  }
  return names;
}

// A "first" that is missing or not a string leaves the choice to the first entry of the scene
// list; an empty list gives an empty string.
std::string SceneLoader::readFirstScene() const {
  auto doc = readJsonFile(contentDir_ / "scenes" / "index.json", "scenes/index.json");
  const json& index = *doc;
  if (index.is_object() && index.contains("first") && index["first"].is_string()) return index["first"].get<std::string>();
  auto list = readSceneList();
  return list.empty() ? std::string() : list.front();
}

// Falls back in two stages: "home", then whatever readFirstScene picks.
std::string SceneLoader::readHomeScene() const {
  auto doc = readJsonFile(contentDir_ / "scenes" / "index.json", "scenes/index.json");
  const json& index = *doc;
  if (index.is_object() && index.contains("home") && index["home"].is_string()) return index["home"].get<std::string>();
  return readFirstScene();
}

// The order of the steps matters. Children added by the merge can be addressed by the steps after
// it, a removed child can't be replaced or overridden any more, and an override lands on the
// replacement if its child was replaced too.
void SceneLoader::applyPatches(json& target, const json& patch, const std::string& file, const std::string& path,
                               const std::string& baseFile, const std::string& baseName) const {
  mergeObject(target, patch, file, path, baseFile);
  if (patch.contains("remove")) {
    const json& paths = patch["remove"];
    if (!paths.is_array()) fail(file, path + "/remove", "a list of child paths", paths);
    for (std::size_t i = 0; i < paths.size(); ++i) {
      const std::string at = path + "/remove/" + std::to_string(i);
      if (!paths[i].is_string()) fail(file, at, "a child path", paths[i]);
      // Searched again for each entry because the erase shifts positions; listing the same name
      // twice removes two children of that name.
      auto [list, k] = findChildSlot(target, paths[i].get<std::string>());
      if (!list) fail(file, at, "the path of a child of " + baseName, paths[i]);
      list->erase(list->begin() + static_cast<std::ptrdiff_t>(k));
    }
  }
  if (patch.contains("replace")) {
    const json& rep = patch["replace"];
    if (!rep.is_object()) fail(file, path + "/replace", "an object of child paths", rep);
    for (const auto& [childPath, whole] : rep.items()) {
      const std::string at = path + "/replace/" + childPath;
      auto [list, k] = findChildSlot(target, childPath);
      if (!list) fail(file, at, "the path of a child of " + baseName, childPath);
      if (!whole.is_object()) fail(file, at, "an object", whole);
      json fresh = whole;
      // Without a name of its own the replacement takes over the old one, so paths that lead to
      // this child still work. The old name exists, as findChildSlot matched by it. The child's
      // place among its siblings stays the same as well.
      if (!fresh.contains("name")) fresh["name"] = (*list)[k]["name"];
      (*list)[k] = std::move(fresh);
    }
  }
  if (patch.contains("overrides")) {
    const json& ov = patch["overrides"];
    if (!ov.is_object()) fail(file, path + "/overrides", "an object of child paths", ov);
    // json keeps its keys sorted, so "a" is patched before "a/b" whatever their order in the file.
    for (const auto& [childPath, part] : ov.items()) {
      const std::string at = path + "/overrides/" + childPath;
      // Unlike removal and replacement, an override may address the target itself, through a path
      // such as "".
      json* child = findChildJson(target, childPath);
      if (!child) fail(file, at, "the path of a child of " + baseName, childPath);
      if (!part.is_object()) fail(file, at, "an object", part);
      mergeObject(*child, part, file, at, baseFile);
    }
  }
}

const json& SceneLoader::expandedPrefab(const std::string& name, const std::string& file, const std::string& path,
                                        int depth, Load& load) const {
  if (auto it = load.prefabs.find(name); it != load.prefabs.end()) return it->second;
  const std::string label = "prefabs/" + name + ".json";
  const std::filesystem::path prefabFile = contentDir_ / "prefabs" / (name + ".json");
  std::error_code ec;
  // The name becomes part of a file path, so separators and a leading dot are refused before the
  // disk is asked. Checking for the file here blames a missing prefab on the place that names it,
  // not on the prefab's own label.
  if (name.empty() || name.find_first_of("/\\") != std::string::npos || name.starts_with('.') ||
      !std::filesystem::is_regular_file(prefabFile, ec))
    fail(file, path, "the name of a prefab under prefabs/", name);
  // A copy, since the cached document is shared and expansion rewrites in place. Paths in
  // complaints start over at "" because the label now names the prefab file.
  json prefab = *readJsonFile(prefabFile, label);
  expandInPlace(prefab, label, "", depth + 1, load);
  return load.prefabs.emplace(name, std::move(prefab)).first->second;
}

void SceneLoader::expandInPlace(json& obj, const std::string& file, const std::string& path, int depth,
                                Load& load) const {
  if (!obj.is_object()) fail(file, path, "an object", obj);
  if (depth > kMaxPrefabDepth) fail(file, path, "prefabs nested less than 16 deep", obj);
  if (obj.contains("prefab")) {
    const json& name = obj["prefab"];
    if (!name.is_string()) fail(file, path + "/prefab", "a prefab name", name);
    const std::string prefabName = name.get<std::string>();
    // The instance's own children first, so their faults are named where they are written.
    if (obj.contains("children")) {
      json& own = obj["children"];
      if (!own.is_array()) fail(file, path + "/children", "a list of objects", own);
      ChildPaths at(path);
      for (std::size_t i = 0; i < own.size(); ++i) expandInPlace(own[i], file, at(i), depth, load);
    }
    // Copied for each instance, so its patches don't reach the expansion kept in load.
    json out = expandedPrefab(prefabName, file, path + "/prefab", depth, load);
    applyPatches(out, obj, file, path, "prefabs/" + prefabName + ".json", "prefab " + prefabName);
    // Comes last because obj is itself the patch that applyPatches reads.
    obj = std::move(out);
  } else if (obj.contains("overrides") || obj.contains("replace") || obj.contains("remove")) {
    fail(file, path, "overrides, replace and remove only on a prefab instance", obj.contains("overrides") ? obj["overrides"] : json());
  }
  if (obj.contains("children")) {
    json& children = obj["children"];
    if (!children.is_array()) fail(file, path + "/children", "a list of objects", children);
    ChildPaths at(path);
    // Runs for instances too: children from the prefab are already expanded and pass through, but
    // a child added by an override or put in by a replacement may still be an instance. depth
    // stays as it is, since it counts prefabs within prefabs, not levels of children.
    for (std::size_t i = 0; i < children.size(); ++i) expandInPlace(children[i], file, at(i), depth, load);
  }
}

namespace {
// A static inside a function is made on first use, so registerSceneData also works while other
// files' globals are still being initialised.
std::mutex& dataMutex() {
  static std::mutex m;
  return m;
}
// Takes no lock itself: callers hold dataMutex() for as long as they use the map.
std::unordered_map<std::string, SceneDataReader>& dataReaders() {
  static std::unordered_map<std::string, SceneDataReader> readers;
  return readers;
}
}  // namespace

// Registering a kind again replaces its reader.
void registerSceneData(const std::string& kind, SceneDataReader reader) {
  std::lock_guard lock(dataMutex());
  dataReaders()[kind] = std::move(reader);
}

// An empty path finds nothing here, whereas findChildJson would give the root. The pointer leads
// into composed and holds until the lists around it change.
json* findComposedObject(json& composed, std::string_view path) {
  if (path.empty()) return nullptr;
  return findChildJson(composed, path);
}

void SceneLoader::applySceneData(json& root, const json& scene, const std::string& label) const {
  if (!scene.contains("data")) return;
  const json& data = scene["data"];
  if (!data.is_object()) fail(label, "/data", "an object naming a data file per kind", data);
  // Kinds run in alphabetical order, as json sorts its keys, so where two data files touch the
  // same value the later kind wins.
  for (const auto& [kind, name] : data.items()) {
    const std::string at = "/data/" + kind;
    // Copied out so that the lock is released before the reader runs; a reader could otherwise
    // deadlock by calling registerSceneData.
    SceneDataReader reader;
    {
      std::lock_guard lock(dataMutex());
      auto it = dataReaders().find(kind);
      if (it != dataReaders().end()) reader = it->second;
    }
    // kind becomes a directory name below, so it has to be a registered one before a path is made
    // from it.
    if (!reader) fail(label, at, "a kind of data file the game reads", json(kind));
    if (!name.is_string() || name.get<std::string>().empty() ||
        name.get<std::string>().find_first_of("/\\") != std::string::npos)
      fail(label, at, "the name of a file under " + kind + "/", name);
    const std::string dataLabel = kind + "/" + name.get<std::string>() + ".json";
    const std::filesystem::path file = contentDir_ / kind / (name.get<std::string>() + ".json");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) fail(label, at, "the name of a file under " + kind + "/", name);
    reader(root, *readJsonFile(file, dataLabel), dataLabel, label);
  }
}

json SceneLoader::composeScene(const json& scene, const std::string& label, int depth, Load& load) const {
  if (!scene.is_object()) fail(label, "", "an object with a list of objects", scene);
  // The root is shaped like any other object, so child paths in patches and data readers can start
  // from it.
  json root = {{"name", "<scene>"}, {"children", json::array()}};
  if (scene.contains("base")) {
    const json& base = scene["base"];
    if (!base.is_string() || base.get<std::string>().empty() || base.get<std::string>().find_first_of("/\\") != std::string::npos)
      fail(label, "/base", "the name of a scene under scenes/", base);
    if (depth >= kMaxPrefabDepth) fail(label, "/base", "scenes based on one another less than 16 deep", base);
    const std::string baseLabel = "scenes/" + base.get<std::string>() + ".json";
    const std::filesystem::path baseFile = contentDir_ / "scenes" / (base.get<std::string>() + ".json");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(baseFile, ec)) fail(label, "/base", "the name of a scene under scenes/", base);
    // The base comes back with its own patches and data files applied. This scene's patches go on
    // top of that, and its data files come last.
    root = composeScene(*readJsonFile(baseFile, baseLabel), baseLabel, depth + 1, load);
    // Paths in the patches start at the scene root, like references.
    applyPatches(root, scene, label, "", baseLabel, "scene " + base.get<std::string>());
    // With a base, "objects" may be left out. If present, they are appended after the base's
    // children.
    if (!scene.contains("objects")) {
      applySceneData(root, scene, label);
      return root;
    }
  } else if (scene.contains("overrides") || scene.contains("replace") || scene.contains("remove")) {
    fail(label, "/base", "the name of the scene these patches apply to", json());
  }
  if (!scene.contains("objects") || !scene["objects"].is_array())
    fail(label, "/objects", "a list of objects", scene.value("objects", json()));
  const json& objects = scene["objects"];
  for (std::size_t i = 0; i < objects.size(); ++i) {
    json o = objects[i];
    // Prefab depth starts at 0 for each object, however deep the chain of base scenes is.
    expandInPlace(o, label, "/objects/" + std::to_string(i), 0, load);
    root["children"].push_back(std::move(o));
  }
  applySceneData(root, scene, label);
  return root;
}

namespace {

// The keys an object may have, in the order they are applied: `stretch`
// before `size` and the anchors, which may then refine what it set.
enum class ObjectKey { Name, Active, Stretch, Pos, Scale, Rotation, Size, Anchor, AnchorMin, AnchorMax, Pivot,
                       // Count sizes the array of keys in buildNode, so a new key that is applied
                       // goes before it. Ignored lies past the end of that array and must not be
                       // used as an index.
                       Components, Children, Count, Ignored };
constexpr std::pair<std::string_view, ObjectKey> kObjectKeys[] = {
    {"name", ObjectKey::Name},           {"active", ObjectKey::Active},       {"pos", ObjectKey::Pos},
    {"scale", ObjectKey::Scale},         {"rotation", ObjectKey::Rotation},   {"size", ObjectKey::Size},
    {"anchor", ObjectKey::Anchor},       {"anchorMin", ObjectKey::AnchorMin}, {"anchorMax", ObjectKey::AnchorMax},
    {"pivot", ObjectKey::Pivot},         {"stretch", ObjectKey::Stretch},     {"components", ObjectKey::Components},
    {"children", ObjectKey::Children},   {"prefab", ObjectKey::Ignored},      {"overrides", ObjectKey::Ignored},
    {"comment", ObjectKey::Ignored}};

// Nullopt for an unknown key lets buildNode report a misspelt one instead of passing over it.
std::optional<ObjectKey> objectKey(std::string_view key) {
  for (const auto& [name, k] : kObjectKeys)
    if (name == key) return k;
  return std::nullopt;
}

bool readVec2(const json& j, Vec2& out) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
  out = {j[0].get<float>(), j[1].get<float>()};
  return true;
}

// Takes 2 as {2, 2, 2} and [3, 4] as {3, 4, 0}. When it returns false, out is unchanged.
bool readVec3(const json& j, Vec3& out) {
  if (j.is_number()) {
    float v = j.get<float>();
    out = {v, v, v};
    return true;
  }
  if (!j.is_array() || (j.size() != 2 && j.size() != 3)) return false;
  for (const auto& e : j)
    if (!e.is_number()) return false;
  out = {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : 0.0f};
  return true;
}

// Grows the path in a BindContext by one step and takes it back on leaving,
// so a whole build writes its JSON paths into one buffer instead of making
// a string per object, component and setting.
class PathStep {
 public:
  explicit PathStep(std::string& path) : path_(path), size_(path.size()) {}
  ~PathStep() { path_.resize(size_); }
  PathStep(const PathStep&) = delete;
  PathStep& operator=(const PathStep&) = delete;
  void to(std::string_view key) {
    // Cuts back to the starting length first, so to() can be called in a loop. From "/objects/0",
    // a component step and a setting step within it give "/objects/0/components/1/k", and the next
    // setting replaces just "k".
    path_.resize(size_);
    path_ += '/';
    path_ += key;
  }
  void to(std::string_view list, std::size_t index) {
    to(list);
    // A 64-bit index has at most 20 digits; with the slash and the terminator that makes 22.
    char digits[24];
    const int n = std::snprintf(digits, sizeof digits, "/%zu", index);
    path_.append(digits, static_cast<std::size_t>(n));
  }

 private:
  std::string& path_;
  std::size_t size_;
};

}  // namespace

// Builds one object without its children; SceneBuild::step queues those. On entry ctx.jsonPath has
// to be the path of this object, as the complaints extend it.
std::unique_ptr<Object> SceneLoader::buildNode(const json& obj, BindContext& ctx, Object* sceneRoot) const {
  const std::string& file = ctx.file;
  // Paths for complaints are made only when there is one to make.
  const std::size_t base = ctx.jsonPath.size();
  auto at = [&ctx, base](std::string_view key) { return ctx.jsonPath.substr(0, base) + std::string(key); };
  if (!obj.is_object()) fail(file, at(""), "an object", obj);
  // One pass over the keys: each known one noted, the first unknown one refused.
  const json* keys[static_cast<std::size_t>(ObjectKey::Count)] = {};
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    const std::optional<ObjectKey> k = objectKey(it.key());
    if (!k)
      fail(file, at("/" + it.key()), "one of the object keys (name, active, pos, scale, size, anchor, pivot, stretch, components, children, prefab, overrides)", it.key());
    if (*k != ObjectKey::Ignored) keys[static_cast<std::size_t>(*k)] = &it.value();
  }
  auto key = [&keys](ObjectKey k) { return keys[static_cast<std::size_t>(k)]; };
  const json* name = key(ObjectKey::Name);
  if (!name || !name->is_string() || name->get_ref<const std::string&>().empty())
    fail(file, at("/name"), "a non-empty object name", name ? *name : json());
  // '/' separates the steps of a child path, so findChildSlot could not reach such a name.
  if (name->get_ref<const std::string&>().find('/') != std::string::npos)
    fail(file, at("/name"), "a name without '/'", *name);
  auto o = std::make_unique<Object>(name->get_ref<const std::string&>());

  if (const json* v = key(ObjectKey::Active)) {
    if (!v->is_boolean()) fail(file, at("/active"), "true or false", *v);
    o->setActive(v->get<bool>());
  }
  // Runs before size and the anchors so they can adjust it: "stretch": true with "size": [-20, 0]
  // keeps the anchors at 0 and 1 and ends with size {-20, 0}.
  if (const json* v = key(ObjectKey::Stretch)) {
    if (!v->is_boolean()) fail(file, at("/stretch"), "true or false", *v);
    if (v->get<bool>()) {
      o->anchorMin = {0, 0};
      o->anchorMax = {1, 1};
      o->size = {0, 0};
    }
  }
  if (const json* v = key(ObjectKey::Pos)) {
    if (!readVec3(*v, o->localPosition)) fail(file, at("/pos"), "[x, y, z]", *v);
    o->localPosition = clamped(o->localPosition, kMaxPosition, file, [&] { return at("/pos"); });
  }
  if (const json* v = key(ObjectKey::Scale)) {
    if (!readVec3(*v, o->localScale)) fail(file, at("/scale"), "[x, y, z]", *v);
    o->localScale = clamped(o->localScale, kMaxScale, file, [&] { return at("/scale"); });
  }
  if (const json* v = key(ObjectKey::Rotation)) {
    if (!v->is_number()) fail(file, at("/rotation"), "a number of degrees", *v);
    o->localRotation = v->get<float>();
  }
  if (const json* v = key(ObjectKey::Size)) {
    if (!readVec2(*v, o->size)) fail(file, at("/size"), "[x, y]", *v);
    o->size = clamped(o->size, kMaxSize, file, [&] { return at("/size"); });
  }
  // Sets both corners to one point; anchorMin and anchorMax come after it and may move either one.
  if (const json* v = key(ObjectKey::Anchor)) {
    if (!readVec2(*v, o->anchorMin)) fail(file, at("/anchor"), "[x, y]", *v);
    o->anchorMax = o->anchorMin;
  }
  if (const json* v = key(ObjectKey::AnchorMin); v && !readVec2(*v, o->anchorMin))
    fail(file, at("/anchorMin"), "[x, y]", *v);
  if (const json* v = key(ObjectKey::AnchorMax); v && !readVec2(*v, o->anchorMax))
    fail(file, at("/anchorMax"), "[x, y]", *v);
  if (const json* v = key(ObjectKey::Pivot); v && !readVec2(*v, o->pivot)) fail(file, at("/pivot"), "[x, y]", *v);

  if (const json* comps = key(ObjectKey::Components)) {
    if (!comps->is_array()) fail(file, at("/components"), "a list of components", *comps);
    Object* const outer = ctx.self;
    // While settings are bound, the object has no parent yet: step() attaches it after this
    // function returns.
    ctx.self = o.get();
    ctx.sceneRoot = sceneRoot;
    PathStep component(ctx.jsonPath);
    for (std::size_t i = 0; i < comps->size(); ++i) {
      component.to("components", i);
      const json& cj = (*comps)[i];
      const json* typeJson = nullptr;
      if (cj.is_object())
        if (auto t = cj.find("type"); t != cj.end() && t->is_string()) typeJson = &*t;
      if (!typeJson) {
        // ctx.fail is given no path, so the key is added to ctx.jsonPath before the call.
        ctx.jsonPath += "/type";
        ctx.fail("a component type name", cj.is_object() ? cj.value("type", json()) : cj);
      }
      const std::string& typeName = typeJson->get_ref<const std::string&>();
      const ComponentType* type = componentTypes().find(typeName);
      if (!type) {
        ctx.jsonPath += "/type";
        // Some registered type plays this name, so it is a role that no patch has filled;
        // mergeObject would have put the real type in its place.
        if (!componentTypes().playing(typeName).empty())
          ctx.fail("a registered component type (" + typeName + " is a role: a scene based on this one names the type)",
                   *typeJson);
        ctx.fail("a registered component type", *typeJson);
      }
      std::unique_ptr<Component> comp = type->create();
      PathStep setting(ctx.jsonPath);
      // Keys come sorted by name, so settings are bound in alphabetical order, not in the order of
      // the file.
      for (auto it = cj.begin(); it != cj.end(); ++it) {
        const std::string& k = it.key();
        if (k == "type" || k == "comment") continue;
        setting.to(k);
        const json& value = it.value();
        if (k == "enabled") {
          if (!value.is_boolean()) ctx.fail("true or false", value);
          comp->setEnabled(value.get<bool>());
          continue;
        }
        const SettingDesc* s = type->findSetting(k);
        if (!s) {
          std::string names;
          for (const auto& sd : type->settings) names += (names.empty() ? "" : ", ") + sd.name;
          ctx.fail("a setting of " + typeName + (names.empty() ? " (it has none)" : " (" + names + ")"), k);
        }
        s->bind(*comp, value, ctx);
      }
      // Added once its settings are bound, so the object doesn't hold a half-configured component.
      o->addComponent(std::move(comp));
    }
    ctx.self = outer;
  }
  return o;
}

std::unique_ptr<Object> SceneLoader::buildFromJson(const json& scene, const std::string& fileLabel) const {
  if (!scene.is_object() || (!scene.contains("base") && (!scene.contains("objects") || !scene["objects"].is_array())))
    fail(fileLabel, "/objects", "a list of objects", scene.is_object() ? scene.value("objects", json()) : scene);
  Load load;
  return buildTree(composeScene(scene, fileLabel, 0, load), fileLabel);
}

std::unique_ptr<Object> SceneLoader::buildTree(json composed, const std::string& fileLabel) const {
  return SceneBuild(*this, std::move(composed), fileLabel).take();
}

json SceneBuild::compose(const SceneLoader& loader, const std::string& sceneName) {
  const std::string label = fileLabel(sceneName);
  auto doc = loader.readJsonFile(loader.contentDir_ / "scenes" / (sceneName + ".json"), label);
  SceneLoader::Load load;
  return loader.composeScene(*doc, label, 0, load);
}

// Reading and composing happen in full here; step() spreads out only the creation of objects.
SceneBuild::SceneBuild(const SceneLoader& loader, const std::string& sceneName)
    : SceneBuild(loader, compose(loader, sceneName), fileLabel(sceneName)) {}

SceneBuild::SceneBuild(const SceneLoader& loader, json composed, std::string fileLabel)
    : loader_(loader), composed_(std::move(composed)), root_(std::make_unique<Object>("<scene>")) {
  ctx_.file = std::move(fileLabel);
  ctx_.sceneRoot = root_.get();
  pushChildren(composed_["children"], root_.get(), "/objects");
}

void SceneBuild::pushChildren(const json& list, Object* parent, const std::string& path) {
  // Backwards onto the stack, so they are built (and added) first to last.
  for (std::size_t i = list.size(); i-- > 0;)
    todo_.push_back(Pending{&list[i], parent, path + "/" + std::to_string(i)});
}

// Builds up to `objects` objects, at least one while some are waiting, and returns true once the
// tree is whole. Further calls after that change nothing.
bool SceneBuild::step(std::size_t objects) {
  for (std::size_t n = 0; n < std::max<std::size_t>(objects, 1) && !todo_.empty(); ++n) {
    Pending next = std::move(todo_.back());
    todo_.pop_back();
    ctx_.jsonPath = next.path;
    Object* o = next.parent->addChild(loader_.buildNode(*next.obj, ctx_, root_.get()));
    ++built_;
    // The children land on top of the stack, so they are built before the next sibling: A with
    // children A1 and A2, followed by B, gives A, A1, A2, B.
    if (next.obj->contains("children")) pushChildren((*next.obj)["children"], o, next.path + "/children");
  }
  // The call that builds the last object also finishes the tree. whole_ keeps this from running
  // twice, and a scene without objects gets here on its first step.
  if (todo_.empty() && !whole_) {
    // References resolve once every object exists, so they may point forward.
    for (auto& d : ctx_.deferred) d();
    ctx_.deferred.clear();
    whole_ = true;
  }
  return whole_;
}

// Loops because each step may queue more children than it was asked to build. With nothing
// waiting, one step still runs the deferred work. Afterwards root_ is null, so a second take
// returns null.
std::unique_ptr<Object> SceneBuild::take() {
  while (root_ && !whole_) step(todo_.size());
  return std::move(root_);
}

std::unique_ptr<Object> SceneLoader::buildScene(const std::string& sceneName) const {
  const std::string label = "scenes/" + sceneName + ".json";
  auto doc = readJsonFile(contentDir_ / "scenes" / (sceneName + ".json"), label);
  return buildFromJson(*doc, label);
}

std::unique_ptr<Object> SceneLoader::buildPrefab(const std::string& prefabName) const {
  // Wrapped as a scene with a single instance, so the prefab goes through the same composing and
  // building as in a scene.
  json scene = {{"objects", json::array({json{{"prefab", prefabName}}})}};
  auto root = buildFromJson(scene, "prefabs/" + prefabName + ".json");
  // The wrapping root is destroyed on return, so the object has to be released from it first.
  return root->childCount() == 1 ? root->releaseChild(root->child(0)) : nullptr;
}

SceneSource SceneLoader::source() const {
  // The returned function owns this copy and can therefore outlive the loader it came from.
  SceneLoader copy = *this;
  return [copy](const std::string& name) -> std::unique_ptr<Object> {
    // Whatever goes wrong building the next scene, the game stays in the one it is in.
    try {
      return copy.buildScene(name);
    } catch (const SceneError& e) {
      log(std::string("Scene file error: ") + e.what());
    } catch (const std::exception& e) {
      log("Scene " + name + " could not be built: " + e.what());
    }
    return nullptr;
  };
}

}  // namespace engine
