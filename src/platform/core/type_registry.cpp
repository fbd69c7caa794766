#include "platform/core/type_registry.h"

namespace engine {

bool ComponentType::plays(std::string_view role) const {
  for (const auto& r : roles)
    if (r == role) return true;
  return false;
}

const Operation* ComponentType::findOperation(std::string_view op) const {
  for (const auto& o : operations)
    if (o.name == op) return &o;
  return nullptr;
}

const SettingDesc* ComponentType::findSetting(std::string_view setting) const {
  for (const auto& s : settings)
    if (s.name == setting) return &s;
  return nullptr;
}

const FieldDesc* ComponentType::findField(std::string_view field) const {
  for (const auto& f : fields)
    if (f.name == field) return &f;
  return nullptr;
}

const ComponentType& TypeRegistry::add(ComponentType type) {
  for (auto& t : types_) {
    if (t->name == type.name || t->type == type.type) {
      *t = std::move(type);
      return *t;
    }
  }
  types_.push_back(std::make_unique<ComponentType>(std::move(type)));
  return *types_.back();
}

const ComponentType* TypeRegistry::find(std::string_view name) const {
  for (const auto& t : types_)
    if (t->name == name) return t.get();
  return nullptr;
}

const ComponentType* TypeRegistry::find(std::type_index type) const {
  for (const auto& t : types_)
    if (t->type == type) return t.get();
  return nullptr;
}

std::vector<const ComponentType*> TypeRegistry::playing(std::string_view role) const {
  std::vector<const ComponentType*> out;
  for (const auto& t : types_)
    if (t->plays(role)) out.push_back(t.get());
  return out;
}

std::vector<std::string> TypeRegistry::names() const {
  std::vector<std::string> out;
  for (const auto& t : types_) out.push_back(t->name);
  return out;
}

TypeRegistry& componentTypes() {
  static auto* registry = new TypeRegistry();  // process-wide, never torn down
  return *registry;
}

}  // namespace engine
