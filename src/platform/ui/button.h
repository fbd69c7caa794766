#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/data/type_builder.h"

namespace engine {

// One press binding written in a scene file: call `operation` of the
// component of type `component` on the object at `target` (a path), with an
// optional argument.
struct ButtonBinding {
  std::string target;      // object path, "." for the button's own object
  std::string component;   // registered component type name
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

// A pressable element. Its own look is the Image on the same object; a
// disabled button is drawn dimmed. Presses run the scene-file bindings, then
// the handlers added in code, in the order they were added.
class Button : public Component {
 public:
  bool interactable = true;
  std::vector<ButtonBinding> onClick;

  // Handlers wired in code; they stay until the scene ends.
  void addListener(std::function<void()> handler) { listeners_.push_back(std::move(handler)); }
  void removeAllListeners() { listeners_.clear(); }
  // What a completed press (pointer down and up on it) does.
  void press();

  static void describe(TypeBuilder<Button>& t);

 private:
  std::vector<std::function<void()>> listeners_;
};

}  // namespace engine
