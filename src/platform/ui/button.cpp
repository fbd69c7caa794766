/*
 * Reads, writes and runs the bindings that link a button press to named operations on scene
 * objects, and turns pointer events into presses. Reading checks the component and operation names
 * at once but puts off finding the target object. A press then uses that stored object, picks the
 * matching component on it and calls the operation by name.
 */
#include "platform/ui/button.h"

#include "platform/core/log.h"

namespace engine {

void SettingTraits<ButtonBinding>::read(ButtonBinding& out, const nlohmann::json& j, BindContext& ctx) {
  if (!j.is_object() || !j.contains("operation") || !j["operation"].is_string() ||
      !j.contains("component") || !j["component"].is_string())
    ctx.fail("a binding {\"target\": path, \"component\": type, \"operation\": name, \"arg\": int or text}", j);
  // Without a target, the binding acts on the button's own object.
  out.target = j.value("target", std::string("."));
  out.component = j["component"].get<std::string>();
  out.operation = j["operation"].get<std::string>();
  // Leaving "arg" out keeps `arg` empty, which invokeBindings takes as a request for the caller's
  // argument. A number such as 3.5 is rejected, as is true or null.
  if (j.contains("arg")) {
    if (j["arg"].is_number_integer()) out.arg = j["arg"].get<int>();
    else if (j["arg"].is_string()) out.arg = j["arg"].get<std::string>();
    else ctx.fail("an integer or text argument", j["arg"]);
  }
  // A role stands for whichever of its types the target holds, so the
  // operation must be one every type playing it has.
  std::vector<const ComponentType*> types;
  // A registered type name wins over a role of the same name.
  if (const ComponentType* type = componentTypes().find(out.component)) types.push_back(type);
  else types = componentTypes().playing(out.component);
  if (types.empty()) ctx.fail("a registered component type or role", j["component"]);
  for (const ComponentType* type : types)
    if (!type->findOperation(out.operation))
      ctx.fail("an operation of " + out.component + (type->name == out.component ? "" : " (" + type->name + " has none)"),
               j["operation"]);
  BindContext at = ctx.forLater();
  ButtonBinding* target = &out;
  // The lambda keeps a raw pointer to the binding, so the binding must not move or be destroyed
  // before the deferred work runs.
  ctx.defer([target, at]() {
    Object* o = at.resolve(target->target);
    if (!o) at.fail("the path of an existing object", target->target);
    target->resolved = Ref<Object>(o);
  });
}

// The resolved object is not written, since reading finds it again from the path. An empty
// argument is left out of the JSON.
nlohmann::json SettingTraits<ButtonBinding>::write(const ButtonBinding& b) {
  nlohmann::json j = {{"target", b.target}, {"component", b.component}, {"operation", b.operation}};
  if (auto* i = std::get_if<int>(&b.arg)) j["arg"] = *i;
  if (auto* s = std::get_if<std::string>(&b.arg)) j["arg"] = *s;
  return j;
}

void SettingTraits<std::vector<ButtonBinding>>::read(std::vector<ButtonBinding>& out, const nlohmann::json& j,
                                                      BindContext& ctx) {
  if (!j.is_array()) ctx.fail("a list of bindings", j);
  // Without this, resize would keep old elements, and an entry with no "arg" would inherit the
  // argument of the binding that stood there before.
  out.clear();
  // Deferred resolution keeps pointers to the elements: size the list first.
  out.resize(j.size());
  // Each element gets its own path for error messages, so the third binding is reported under base
  // + "/2".
  const std::string base = ctx.jsonPath;
  for (std::size_t i = 0; i < j.size(); ++i) {
    ctx.jsonPath = base + "/" + std::to_string(i);
    SettingTraits<ButtonBinding>::read(out[i], j[i], ctx);
  }
  ctx.jsonPath = base;
}

nlohmann::json SettingTraits<std::vector<ButtonBinding>>::write(const std::vector<ButtonBinding>& v) {
  auto a = nlohmann::json::array();
  for (const auto& b : v) a.push_back(SettingTraits<ButtonBinding>::write(b));
  return a;
}

void SettingTraits<std::vector<ButtonBinding>>::remap(std::vector<ButtonBinding>& v,
                                                       const std::function<Object*(Object*)>& map) {
  // When the map gives null, the binding keeps the object it already had.
  for (auto& b : v)
    if (Object* o = map(b.resolved.get())) b.resolved = Ref<Object>(o);
}

void invokeBindings(const std::vector<ButtonBinding>& bindings, const Object& owner, const OperationArg& dynamicArg) {
  // A copy: an operation may rebuild the list (a scene load, a template copy).
  const std::vector<ButtonBinding> list = bindings;
  for (const auto& b : list) {
    Object* target = b.resolved.get();
    if (!target) {
      log("'" + owner.path() + "': the target '" + b.target + "' of its binding is gone.");
      continue;
    }
    // The search does not stop at a match, so if several components fit by type or role, the last
    // one is called.
    Component* found = nullptr;
    for (const auto& c : target->components()) {
      const ComponentType* type = c->type();
      if (c->typeName() == b.component || (type && type->plays(b.component))) found = c.get();
    }
    if (!found) {
      log("'" + owner.path() + "': '" + b.target + "' has no " + b.component + ".");
      continue;
    }
    // The binding's own argument wins: with 3 in the scene file and "abc" passed in, the operation
    // gets 3.
    const bool ownArg = !std::holds_alternative<std::monostate>(b.arg);
    callOperation(*found, b.operation, ownArg ? b.arg : dynamicArg);
  }
}

void Button::describe(TypeBuilder<Button>& t) {
  // These names are what scene files use, so renaming one breaks the scenes that mention it.
  t.setting("interactable", &Button::interactable)
      .setting("onClick", &Button::onClick)
      .setting("disabledColor", &Button::disabledColor)
      .setting("pressedScale", &Button::pressedScale)
      .operation("press", &Button::press)
      .operation("setInteractable", &Button::setInteractable);
}

// Does not look at `interactable`; that test is in onPointerClick, so a direct call works on a
// disabled button too.
void Button::press() {
  invokeBindings(onClick, object());
  onPress();
}

// A button enabled while the pointer is already down does not become held until the next press.
void Button::onPointerDown(const PointerEvent&) { held_ = interactable; }
void Button::onPointerUp(const PointerEvent&) { held_ = false; }
void Button::onPointerClick(const PointerEvent&) {
  // Tested again here because the button may have been disabled since the pointer went down.
  if (interactable) press();
}

}  // namespace engine
