#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class Component;
class BindContext;
class Object;

// The argument a button, a script or a delayed call passes to an operation.
using OperationArg = std::variant<std::monostate, int, std::string>;

enum class ArgKind { None, Int, Float, Bool, Text };

// A public operation of a component type, callable by name: delayed calls,
// buttons bound in scene files and the headless driver's `call` use it.
struct Operation {
  std::string name;
  ArgKind arg = ArgKind::None;
  // Returns false (after logging) when the argument does not fit.
  std::function<bool(Component&, const OperationArg&)> call;
};

// A setting a component type reads from scene files: declared once with its
// name, kind and default (the member's initial value).
struct SettingDesc {
  std::string name;
  std::string kind;
  nlohmann::json defaultValue;
  std::function<void(Component&, const nlohmann::json&, BindContext&)> bind;
  // For references: points a copy's reference into the copied tree when the
  // original pointed inside the original tree.
  std::function<void(Component&, const std::function<Object*(Object*)>&)> remap;
  // The current value, written as the scene file would hold it.
  std::function<nlohmann::json(const Component&)> get;
};

// A read-only runtime field (a selected index, a readiness flag): shown by
// the driver's dump and checked by `expect field`, never read from files.
struct FieldDesc {
  std::string name;
  std::string kind;
  std::function<nlohmann::json(const Component&)> get;
};

struct ComponentType {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;
  // Null for types that cannot be copied.
  std::function<std::unique_ptr<Component>(const Component&)> clone;
  std::vector<SettingDesc> settings;
  std::vector<Operation> operations;
  std::vector<FieldDesc> fields;
  // What else a scene may call the type by: a role several types play (the
  // four contest modes are each a "ModeController"), so one scene can name
  // "this scene's mode controller" for whichever mode it is patched into.
  std::vector<std::string> roles;

  bool plays(std::string_view role) const;
  const Operation* findOperation(std::string_view op) const;
  const SettingDesc* findSetting(std::string_view setting) const;
  const FieldDesc* findField(std::string_view field) const;
};

class TypeRegistry {
 public:
  // Fills in the rest of a type: how to make and copy one, its settings,
  // operations and fields.
  using Describe = void (*)(ComponentType&);
  // Registers (or replaces) a type by its name, C++ type and roles. `describe`
  // runs when a lookup first returns the type, so a start pays only for the
  // types its first scene uses (describing one makes an instance of it, for
  // the defaults, and in the browser each function's first call compiles it).
  void add(std::string name, std::type_index type, std::vector<std::string> roles, Describe describe);
  // Registers (or replaces) a type described in full.
  const ComponentType& add(ComponentType type);
  const ComponentType* find(std::string_view name) const;
  const ComponentType* find(std::type_index type) const;
  // The types that play `role`, in registration order; empty for a name no
  // type plays (a type's own name is not a role).
  std::vector<const ComponentType*> playing(std::string_view role) const;
  std::vector<std::string> names() const;

 private:
  struct Entry {
    ComponentType type;
    Describe describe = nullptr;
    std::atomic<bool> described{false};
  };
  Entry& entryFor(const std::string& name, std::type_index type);
  const ComponentType* described(Entry& entry) const;
  // Entries keep their place: a type handed out stays where it is when replaced.
  std::vector<std::unique_ptr<Entry>> types_;
  mutable std::mutex describing_;
};

// The process-wide registry, filled by each module's register...Components().
TypeRegistry& componentTypes();

}  // namespace engine
