#include "platform/ui/ui_components.h"

#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace engine {

void Image::describe(TypeBuilder<Image>& t) {
  t.setting("sprite", &Image::sprite)
      .setting("color", &Image::color)
      .property("fillAmount", &Image::fillAmount, &Image::setFillAmount)
      .setting("preserveAspect", &Image::preserveAspect)
      .setting("raycastTarget", &Image::raycastTarget);
}

void Text::describe(TypeBuilder<Text>& t) {
  t.setting("text", &Text::text)
      .setting("font", &Text::font)
      .setting("fontSize", &Text::fontSize)
      .setting("color", &Text::color)
      .setting("align", &Text::align)
      .setting("wrap", &Text::wrap)
      .setting("raycastTarget", &Text::raycastTarget);
}

void SettingTraits<ButtonBinding>::read(ButtonBinding& out, const nlohmann::json& j, BindContext& ctx) {
  if (!j.is_object() || !j.contains("operation") || !j["operation"].is_string() ||
      !j.contains("component") || !j["component"].is_string())
    ctx.fail("a binding {\"target\": path, \"component\": type, \"operation\": name, \"arg\": int or text}", j);
  out.target = j.value("target", std::string("."));
  out.component = j["component"].get<std::string>();
  out.operation = j["operation"].get<std::string>();
  if (j.contains("arg")) {
    if (j["arg"].is_number_integer()) out.arg = j["arg"].get<int>();
    else if (j["arg"].is_string()) out.arg = j["arg"].get<std::string>();
    else ctx.fail("an integer or text argument", j["arg"]);
  }
  const ComponentType* type = componentTypes().find(out.component);
  if (!type) ctx.fail("a registered component type", j["component"]);
  if (!type->findOperation(out.operation)) ctx.fail("an operation of " + out.component, j["operation"]);
  BindContext at = ctx;
  at.deferred.clear();
  ButtonBinding* target = &out;
  ctx.defer([target, at]() {
    Object* o = at.resolve(target->target);
    if (!o) at.fail("the path of an existing object", target->target);
    target->resolved = Ref<Object>(o);
  });
}

nlohmann::json SettingTraits<ButtonBinding>::write(const ButtonBinding& b) {
  nlohmann::json j = {{"target", b.target}, {"component", b.component}, {"operation", b.operation}};
  if (auto* i = std::get_if<int>(&b.arg)) j["arg"] = *i;
  if (auto* s = std::get_if<std::string>(&b.arg)) j["arg"] = *s;
  return j;
}

void Button::describe(TypeBuilder<Button>& t) {
  t.setting("interactable", &Button::interactable).setting("onClick", &Button::onClick).operation("press", &Button::press);
}

void Button::press() {
  for (const auto& b : onClick) {
    Object* target = b.resolved.get();
    if (!target) {
      log("Button '" + object().path() + "': the target '" + b.target + "' of its binding is gone.");
      continue;
    }
    Component* found = nullptr;
    for (const auto& c : target->components())
      if (c->typeName() == b.component) found = c.get();
    if (!found) {
      log("Button '" + object().path() + "': '" + b.target + "' has no " + b.component + ".");
      continue;
    }
    callOperation(*found, b.operation, b.arg);
  }
  // A copy: a handler may add handlers.
  auto handlers = listeners_;
  for (auto& h : handlers) h();
}

void registerUiComponents() {
  registerComponent<Image>("Image");
  registerComponent<Text>("Text");
  registerComponent<Button>("Button");
}

}  // namespace engine
