#include "platform/data/scene_loader.h"

#include <fstream>
#include <sstream>

#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"

namespace engine {
namespace {

using json = nlohmann::json;
constexpr int kMaxPrefabDepth = 16;

std::string describe(const json& j) { return detail::describeJson(j); }

[[noreturn]] void fail(const std::string& file, const std::string& path, const std::string& expected,
                       const json& found) {
  throw SceneError(file, path, expected, describe(found));
}

// Applies a partial object (an instance's keys, or an override) onto a full one.
void mergeObject(json& base, const json& patch) {
  for (const auto& [key, value] : patch.items()) {
    if (key == "components" && base.contains("components") && value.is_array()) {
      for (const auto& pc : value) {
        bool merged = false;
        if (pc.is_object() && pc.contains("type")) {
          for (auto& bc : base["components"]) {
            if (bc.is_object() && bc.value("type", json()) == pc["type"]) {
              for (const auto& [sk, sv] : pc.items()) bc[sk] = sv;
              merged = true;
              break;
            }
          }
        }
        if (!merged) base["components"].push_back(pc);
      }
    } else if (key == "children" && base.contains("children") && value.is_array()) {
      for (const auto& ch : value) base["children"].push_back(ch);
    } else if (key != "prefab" && key != "overrides") {
      base[key] = value;
    }
  }
}

json* findChildJson(json& obj, std::string_view path) {
  json* node = &obj;
  while (!path.empty()) {
    std::size_t slash = path.find('/');
    std::string step(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (step.empty() || step == ".") continue;
    json* next = nullptr;
    if (node->contains("children") && (*node)["children"].is_array())
      for (auto& ch : (*node)["children"])
        if (ch.is_object() && ch.value("name", std::string()) == step) {
          next = &ch;
          break;
        }
    if (!next) return nullptr;
    node = next;
  }
  return node;
}

Vec2 readVec2(const json& j, const std::string& file, const std::string& path) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
    fail(file, path, "[x, y]", j);
  return {j[0].get<float>(), j[1].get<float>()};
}

Vec3 readVec3(const json& j, const std::string& file, const std::string& path) {
  if (j.is_number()) {
    float s = j.get<float>();
    return {s, s, s};
  }
  if (!j.is_array() || (j.size() != 2 && j.size() != 3)) fail(file, path, "[x, y, z]", j);
  for (const auto& e : j)
    if (!e.is_number()) fail(file, path, "[x, y, z]", j);
  return {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : 0.0f};
}

}  // namespace

SceneLoader::SceneLoader(std::filesystem::path contentDir) : contentDir_(std::move(contentDir)) {}

json SceneLoader::readJsonFile(const std::filesystem::path& file, const std::string& label) const {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw SceneError(label, "", "a readable file", "nothing at " + file.string());
  std::stringstream ss;
  ss << in.rdbuf();
  try {
    return json::parse(ss.str());
  } catch (const json::parse_error& e) {
    throw SceneError(label, "", "valid JSON", e.what());
  }
}

std::vector<std::string> SceneLoader::readSceneList() const {
  const std::string label = "scenes/index.json";
  json index = readJsonFile(contentDir_ / "scenes" / "index.json", label);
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

std::string SceneLoader::readFirstScene() const {
  json index = readJsonFile(contentDir_ / "scenes" / "index.json", "scenes/index.json");
  if (index.contains("first") && index["first"].is_string()) return index["first"].get<std::string>();
  auto list = readSceneList();
  return list.empty() ? std::string() : list.front();
}

json SceneLoader::expandPrefabs(const json& obj, const std::string& file, const std::string& path,
                                int depth) const {
  if (!obj.is_object()) fail(file, path, "an object", obj);
  if (depth > kMaxPrefabDepth) fail(file, path, "prefabs nested less than 16 deep", obj);
  json out;
  if (obj.contains("prefab")) {
    const json& name = obj["prefab"];
    if (!name.is_string()) fail(file, path + "/prefab", "a prefab name", name);
    const std::string prefabLabel = "prefabs/" + name.get<std::string>() + ".json";
    const std::filesystem::path prefabFile = contentDir_ / "prefabs" / (name.get<std::string>() + ".json");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(prefabFile, ec))
      fail(file, path + "/prefab", "the name of a prefab under prefabs/", name);
    json prefab = readJsonFile(prefabFile, prefabLabel);
    out = expandPrefabs(prefab, prefabLabel, "", depth + 1);
    mergeObject(out, obj);
    if (obj.contains("overrides")) {
      const json& ov = obj["overrides"];
      if (!ov.is_object()) fail(file, path + "/overrides", "an object of child paths", ov);
      for (const auto& [childPath, patch] : ov.items()) {
        json* target = findChildJson(out, childPath);
        if (!target) fail(file, path + "/overrides/" + childPath, "a child of prefab " + name.get<std::string>(), childPath);
        if (!patch.is_object()) fail(file, path + "/overrides/" + childPath, "an object", patch);
        mergeObject(*target, patch);
      }
    }
  } else {
    out = obj;
  }
  if (out.contains("children")) {
    json& children = out["children"];
    if (!children.is_array()) fail(file, path + "/children", "a list of objects", children);
    for (std::size_t i = 0; i < children.size(); ++i)
      children[i] = expandPrefabs(children[i], file, path + "/children/" + std::to_string(i), depth);
  }
  return out;
}

std::unique_ptr<Object> SceneLoader::buildObject(const json& obj, BindContext& ctx, Object* sceneRoot) const {
  const std::string& file = ctx.file;
  const std::string path = ctx.jsonPath;
  if (!obj.is_object()) fail(file, path, "an object", obj);
  if (!obj.contains("name") || !obj["name"].is_string() || obj["name"].get<std::string>().empty())
    fail(file, path + "/name", "a non-empty object name", obj.value("name", json()));
  std::string name = obj["name"].get<std::string>();
  if (name.find('/') != std::string::npos) fail(file, path + "/name", "a name without '/'", obj["name"]);
  auto o = std::make_unique<Object>(name);

  static const char* known[] = {"name", "active", "pos", "scale", "rotation", "size", "anchor",
                                "anchorMin", "anchorMax", "pivot", "stretch", "components", "children",
                                "prefab", "overrides", "comment"};
  for (const auto& [key, value] : obj.items()) {
    bool ok = false;
    for (const char* k : known) ok = ok || key == k;
    if (!ok) fail(file, path + "/" + key, "one of the object keys (name, active, pos, scale, size, anchor, pivot, stretch, components, children, prefab, overrides)", key);
  }
  if (obj.contains("active")) {
    if (!obj["active"].is_boolean()) fail(file, path + "/active", "true or false", obj["active"]);
    o->setActive(obj["active"].get<bool>());
  }
  if (obj.contains("stretch")) {
    if (!obj["stretch"].is_boolean()) fail(file, path + "/stretch", "true or false", obj["stretch"]);
    if (obj["stretch"].get<bool>()) {
      o->anchorMin = {0, 0};
      o->anchorMax = {1, 1};
      o->size = {0, 0};
    }
  }
  if (obj.contains("pos")) o->localPosition = readVec3(obj["pos"], file, path + "/pos");
  if (obj.contains("scale")) o->localScale = readVec3(obj["scale"], file, path + "/scale");
  if (obj.contains("rotation")) {
    if (!obj["rotation"].is_number()) fail(file, path + "/rotation", "a number of degrees", obj["rotation"]);
    o->localRotation = obj["rotation"].get<float>();
  }
  if (obj.contains("size")) o->size = readVec2(obj["size"], file, path + "/size");
  if (obj.contains("anchor")) o->anchorMin = o->anchorMax = readVec2(obj["anchor"], file, path + "/anchor");
  if (obj.contains("anchorMin")) o->anchorMin = readVec2(obj["anchorMin"], file, path + "/anchorMin");
  if (obj.contains("anchorMax")) o->anchorMax = readVec2(obj["anchorMax"], file, path + "/anchorMax");
  if (obj.contains("pivot")) o->pivot = readVec2(obj["pivot"], file, path + "/pivot");

  if (obj.contains("components")) {
    const json& comps = obj["components"];
    if (!comps.is_array()) fail(file, path + "/components", "a list of components", comps);
    for (std::size_t i = 0; i < comps.size(); ++i) {
      const std::string cpath = path + "/components/" + std::to_string(i);
      const json& cj = comps[i];
      if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
        fail(file, cpath + "/type", "a component type name", cj.is_object() ? cj.value("type", json()) : cj);
      const std::string typeName = cj["type"].get<std::string>();
      const ComponentType* type = componentTypes().find(typeName);
      if (!type) fail(file, cpath + "/type", "a registered component type", cj["type"]);
      std::unique_ptr<Component> comp = type->create();
      BindContext cctx;
      cctx.file = file;
      cctx.self = o.get();
      cctx.sceneRoot = sceneRoot;
      for (const auto& [key, value] : cj.items()) {
        if (key == "type" || key == "comment") continue;
        cctx.jsonPath = cpath + "/" + key;
        if (key == "enabled") {
          if (!value.is_boolean()) cctx.fail("true or false", value);
          comp->setEnabled(value.get<bool>());
          continue;
        }
        const SettingDesc* s = type->findSetting(key);
        if (!s) {
          std::string names;
          for (const auto& sd : type->settings) names += (names.empty() ? "" : ", ") + sd.name;
          cctx.fail("a setting of " + typeName + (names.empty() ? " (it has none)" : " (" + names + ")"),
                    key);
        }
        s->bind(*comp, value, cctx);
      }
      for (auto& d : cctx.deferred) ctx.defer(std::move(d));
      o->addComponent(std::move(comp));
    }
  }
  if (obj.contains("children")) {
    const json& children = obj["children"];
    for (std::size_t i = 0; i < children.size(); ++i) {
      ctx.jsonPath = path + "/children/" + std::to_string(i);
      o->addChild(buildObject(children[i], ctx, sceneRoot));
    }
    ctx.jsonPath = path;
  }
  return o;
}

std::unique_ptr<Object> SceneLoader::buildFromJson(const json& scene, const std::string& fileLabel) const {
  if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array())
    fail(fileLabel, "/objects", "a list of objects", scene.is_object() ? scene.value("objects", json()) : scene);
  auto root = std::make_unique<Object>("<scene>");
  BindContext ctx;
  ctx.file = fileLabel;
  ctx.sceneRoot = root.get();
  const json& objects = scene["objects"];
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const std::string path = "/objects/" + std::to_string(i);
    json expanded = expandPrefabs(objects[i], fileLabel, path, 0);
    ctx.jsonPath = path;
    root->addChild(buildObject(expanded, ctx, root.get()));
  }
  // References resolve once every object exists, so they may point forward.
  for (auto& d : ctx.deferred) d();
  return root;
}

std::unique_ptr<Object> SceneLoader::buildScene(const std::string& sceneName) const {
  const std::string label = "scenes/" + sceneName + ".json";
  return buildFromJson(readJsonFile(contentDir_ / "scenes" / (sceneName + ".json"), label), label);
}

std::unique_ptr<Object> SceneLoader::buildPrefab(const std::string& prefabName) const {
  json scene = {{"objects", json::array({json{{"prefab", prefabName}}})}};
  auto root = buildFromJson(scene, "prefabs/" + prefabName + ".json");
  return root->childCount() == 1 ? root->releaseChild(root->child(0)) : nullptr;
}

SceneSource SceneLoader::source() const {
  SceneLoader copy = *this;
  return [copy](const std::string& name) -> std::unique_ptr<Object> {
    try {
      return copy.buildScene(name);
    } catch (const SceneError& e) {
      log(std::string("Scene file error: ") + e.what());
      return nullptr;
    }
  };
}

}  // namespace engine
