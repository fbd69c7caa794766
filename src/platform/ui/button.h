#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/data/type_builder.h"
#include "platform/ui/pointer_handlers.h"

namespace engine {

// One press binding written in a scene file: call `operation` of the
// component of type `component` (or of a type playing that role) on the
// object at `target` (a path), with an optional argument.
struct ButtonBinding {
  std::string target;      // object path, "." for the button's own object
  std::string component;   // registered component type name, or a role
  std::string operation;
  OperationArg arg;
  Ref<Object> resolved;    // filled when the scene is built
};

template <>
struct SettingTraits<ButtonBinding> {
  static constexpr const char* kind = "binding";
  static void read(ButtonBinding& out, const nlohmann::json& j, BindContext& ctx);
  static nlohmann::json write(const ButtonBinding& b);
};

// A list of bindings; a copied template's bindings that pointed inside the
// template point into the copy.
template <>
struct SettingTraits<std::vector<ButtonBinding>> {
  static constexpr const char* kind = "list";
  static void read(std::vector<ButtonBinding>& out, const nlohmann::json& j, BindContext& ctx);
  static nlohmann::json write(const std::vector<ButtonBinding>& v);
  static void remap(std::vector<ButtonBinding>& v, const std::function<Object*(Object*)>& map);
};

// Runs scene-file bindings in order. A binding without an argument of its own
// is given `dynamicArg` (an input field passes its text); a missing target or
// component is logged and skipped. `owner` names the element in messages.
void invokeBindings(const std::vector<ButtonBinding>& bindings, const Object& owner,
                    const OperationArg& dynamicArg = {});

// A pressable element. Its own look is the Image on the same object. A
// completed press (pointer down and up on it, no drag) runs the scene-file
// bindings, then the onPress handlers, in the order they were added.
// While not interactable it is drawn tinted with `disabledColor` (with
// everything under it) and ignores the pointer, yet still covers what is
// beneath it. While held it is drawn at `pressedScale` about its pivot.
class Button : public Component, public PointerDownHandler, public PointerUpHandler, public PointerClickHandler {
 public:
  Button() = default;
  // A copy (template copies) takes the settings, not the handlers wired in code.
  Button(const Button& other)
      : Component(other), interactable(other.interactable), onClick(other.onClick),
        disabledColor(other.disabledColor), pressedScale(other.pressedScale) {}

  bool interactable = true;
  std::vector<ButtonBinding> onClick;
  Color disabledColor{200, 200, 200, 150};
  float pressedScale = 0.95f;

  // Runs on every completed press, after the scene-file bindings. Each
  // handler belongs to a component and ends with it:
  //   button.onPress.add(*this, [this, i] { SelectItem(i); });
  Event<> onPress;
  // A handler wired in code that belongs to the button itself, for handlers
  // that capture nothing which dies before the button.
  void addListener(std::function<void()> handler) { onPress.add(*this, std::move(handler)); }
  void addListener(const Component& owner, std::function<void()> handler) {
    onPress.add(owner, std::move(handler));
  }
  void removeAllListeners() { onPress.clear(); }
  // What a completed press does, whatever the pointer did (scripts call it too).
  void press();
  void setInteractable(bool on) {
    interactable = on;
    if (!on) held_ = false;
  }
  // Held by the pointer right now (drawn pressed).
  bool isHeld() const { return held_ && interactable; }

  void onPointerDown(const PointerEvent& event) override;
  void onPointerUp(const PointerEvent& event) override;
  void onPointerClick(const PointerEvent& event) override;

  static void describe(TypeBuilder<Button>& t);

 protected:
  void onDisable() override { held_ = false; }

 private:
  bool held_ = false;
};

}  // namespace engine
