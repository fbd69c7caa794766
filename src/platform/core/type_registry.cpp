/*
 * Stores component types and looks them up by name, C++ type or role with linear scans in
 * registration order. A type registered with a describe function starts with only its name, type
 * and roles; the first lookup that returns it fills in the rest through described(). A type
 * registered whole skips that step.
 */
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

// A match on either the name or the C++ type reuses the entry, so a new registration replaces the
// old one in its original position; otherwise an empty entry is appended.
TypeRegistry::Entry& TypeRegistry::entryFor(const std::string& name, std::type_index type) {
  for (auto& t : types_)
    if (t->type.name == name || t->type.type == type) return *t;
  return *types_.emplace_back(std::make_unique<Entry>());
}

void TypeRegistry::add(std::string name, std::type_index type, std::vector<std::string> roles, Describe describe) {
  Entry& e = entryFor(name, type);
  // Cleared in place, so pointers handed out earlier stay valid and no old settings or operations
  // remain.
  e.type = ComponentType{};
  e.type.name = std::move(name);
  e.type.type = type;
  e.type.roles = std::move(roles);
  e.describe = describe;
  e.described.store(describe == nullptr);
}

const ComponentType& TypeRegistry::add(ComponentType type) {
  Entry& e = entryFor(type.name, type.type);
  e.type = std::move(type);
  e.describe = nullptr;
  e.described.store(true);
  return e.type;
}

// Checks the flag again under the lock, so two threads asking at once describe the type only once.
// The describe function runs with the lock held, so it must not look up a type still waiting to be
// described. The lock does not cover the list of entries.
const ComponentType* TypeRegistry::described(Entry& e) const {
  if (!e.described.load(std::memory_order_acquire)) {
    std::lock_guard<std::mutex> lock(describing_);
    if (!e.described.load(std::memory_order_relaxed)) {
      e.describe(e.type);
      e.described.store(true, std::memory_order_release);
    }
  }
  return &e.type;
}

const ComponentType* TypeRegistry::find(std::string_view name) const {
  for (const auto& t : types_)
    if (t->type.name == name) return described(*t);
  return nullptr;
}

const ComponentType* TypeRegistry::find(std::type_index type) const {
  for (const auto& t : types_)
    if (t->type.type == type) return described(*t);
  return nullptr;
}

std::vector<const ComponentType*> TypeRegistry::playing(std::string_view role) const {
  std::vector<const ComponentType*> out;
  for (const auto& t : types_)
    if (t->type.plays(role)) out.push_back(described(*t));
  return out;
}

// Describes nothing, so listing the names stays cheap.
std::vector<std::string> TypeRegistry::names() const {
  std::vector<std::string> out;
  for (const auto& t : types_) out.push_back(t->type.name);
  return out;
}

TypeRegistry& componentTypes() {
  static auto* registry = new TypeRegistry();  // process-wide, never torn down
  return *registry;
}

}  // namespace engine
