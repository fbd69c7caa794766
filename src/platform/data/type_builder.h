#pragma once

#include <charconv>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/data/settings.h"

namespace engine {

namespace detail {
// Converts a call's argument to what the operation takes; logs and fails otherwise.
bool argAsInt(const OperationArg& arg, int& out, std::string_view op);
bool argAsFloat(const OperationArg& arg, float& out, std::string_view op);
bool argAsBool(const OperationArg& arg, bool& out, std::string_view op);
bool argAsText(const OperationArg& arg, std::string& out, std::string_view op);
}  // namespace detail

// Declares a component type's settings and named operations, once:
//
//   void Splash::describe(engine::TypeBuilder<Splash>& t) {
//     t.setting("SceneName", &Splash::SceneName)
//      .setting("fillBar", &Splash::fillBar)
//      .setting("TimeToLoad", &Splash::TimeToLoad);
//   }
//
// The default of a setting is the member's initial value.
template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(ComponentType& type) : type_(type), defaults_(std::make_unique<T>()) {}

  template <class V>
  TypeBuilder& setting(std::string name, V T::*member) {
    SettingDesc d;
    d.name = std::move(name);
    d.kind = SettingTraits<V>::kind;
    d.defaultValue = SettingTraits<V>::write((*defaults_).*member);
    d.bind = [member](Component& c, const nlohmann::json& j, BindContext& ctx) {
      SettingTraits<V>::read(static_cast<T&>(c).*member, j, ctx);
    };
    d.get = [member](const Component& c) { return SettingTraits<V>::write(static_cast<const T&>(c).*member); };
    if constexpr (Remappable<V>) {
      d.remap = [member](Component& c, const RemapFn& map) {
        SettingTraits<V>::remap(static_cast<T&>(c).*member, map);
      };
    }
    type_.settings.push_back(std::move(d));
    return *this;
  }

  // A setting reached through accessors (a value the type keeps in range).
  template <class V>
  TypeBuilder& property(std::string name, V (T::*get)() const, void (T::*set)(V)) {
    SettingDesc d;
    d.name = std::move(name);
    d.kind = SettingTraits<V>::kind;
    d.defaultValue = SettingTraits<V>::write(((*defaults_).*get)());
    d.bind = [set](Component& c, const nlohmann::json& j, BindContext& ctx) {
      V v{};
      SettingTraits<V>::read(v, j, ctx);
      (static_cast<T&>(c).*set)(v);
    };
    d.get = [get](const Component& c) { return SettingTraits<V>::write((static_cast<const T&>(c).*get)()); };
    type_.settings.push_back(std::move(d));
    return *this;
  }

  // A runtime field, read-only: the driver's dump shows it and `expect field`
  // checks it. Any type a setting can be, enumerations by name.
  template <class V>
  TypeBuilder& field(std::string name, V T::*member) {
    type_.fields.push_back(FieldDesc{std::move(name), SettingTraits<V>::kind, [member](const Component& c) {
                                       return SettingTraits<V>::write(static_cast<const T&>(c).*member);
                                     }});
    return *this;
  }
  template <class V>
  TypeBuilder& field(std::string name, V (T::*get)() const) {
    using Plain = std::remove_cvref_t<V>;
    type_.fields.push_back(FieldDesc{std::move(name), SettingTraits<Plain>::kind, [get](const Component& c) {
                                       return SettingTraits<Plain>::write((static_cast<const T&>(c).*get)());
                                     }});
    return *this;
  }

  TypeBuilder& operation(std::string name, void (T::*fn)()) {
    return add(std::move(name), ArgKind::None,
               [fn](Component& c, const OperationArg&) { (static_cast<T&>(c).*fn)(); return true; });
  }
  TypeBuilder& operation(std::string name, void (T::*fn)(int)) {
    std::string n = name;
    return add(std::move(name), ArgKind::Int, [fn, n](Component& c, const OperationArg& a) {
      int v = 0;
      if (!detail::argAsInt(a, v, n)) return false;
      (static_cast<T&>(c).*fn)(v);
      return true;
    });
  }
  TypeBuilder& operation(std::string name, void (T::*fn)(float)) {
    std::string n = name;
    return add(std::move(name), ArgKind::Float, [fn, n](Component& c, const OperationArg& a) {
      float v = 0;
      if (!detail::argAsFloat(a, v, n)) return false;
      (static_cast<T&>(c).*fn)(v);
      return true;
    });
  }
  TypeBuilder& operation(std::string name, void (T::*fn)(bool)) {
    std::string n = name;
    return add(std::move(name), ArgKind::Bool, [fn, n](Component& c, const OperationArg& a) {
      bool v = false;
      if (!detail::argAsBool(a, v, n)) return false;
      (static_cast<T&>(c).*fn)(v);
      return true;
    });
  }
  TypeBuilder& operation(std::string name, void (T::*fn)(std::string)) {
    std::string n = name;
    return add(std::move(name), ArgKind::Text, [fn, n](Component& c, const OperationArg& a) {
      std::string v;
      if (!detail::argAsText(a, v, n)) return false;
      (static_cast<T&>(c).*fn)(std::move(v));
      return true;
    });
  }
  TypeBuilder& operation(std::string name, void (T::*fn)(const std::string&)) {
    std::string n = name;
    return add(std::move(name), ArgKind::Text, [fn, n](Component& c, const OperationArg& a) {
      std::string v;
      if (!detail::argAsText(a, v, n)) return false;
      (static_cast<T&>(c).*fn)(v);
      return true;
    });
  }

 private:
  TypeBuilder& add(std::string name, ArgKind kind,
                   std::function<bool(Component&, const OperationArg&)> call) {
    type_.operations.push_back(Operation{std::move(name), kind, std::move(call)});
    return *this;
  }
  ComponentType& type_;
  std::unique_ptr<T> defaults_;
};

template <class T>
concept Describable = requires(TypeBuilder<T>& b) { T::describe(b); };

// How a component type is made, copied and set up (T::describe).
template <class T>
void describeComponent(ComponentType& type) {
  type.create = [] { return std::make_unique<T>(); };
  if constexpr (std::is_copy_constructible_v<T>)
    type.clone = [](const Component& c) { return std::make_unique<T>(static_cast<const T&>(c)); };
  if constexpr (Describable<T>) {
    TypeBuilder<T> builder(type);
    T::describe(builder);
  }
}

// Registers a component type under `name` with its settings and operations,
// playing `roles` (see ComponentType::roles). They are described when the
// type is first looked up (TypeRegistry::add).
template <class T>
void registerComponent(std::string name, std::vector<std::string> roles = {}) {
  componentTypes().add(std::move(name), std::type_index(typeid(T)), std::move(roles), &describeComponent<T>);
}

// Calls a named operation of a component as a button bound in a scene would.
bool callOperation(Component& component, std::string_view operation, const OperationArg& arg);

}  // namespace engine
