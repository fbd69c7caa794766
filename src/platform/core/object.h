#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {

class Component;

enum class Inactive { Skip, Include };

// A node of the scene tree: a name, an active flag, a rectangle transform,
// children in sibling order and components. A parent owns its children and an
// object owns its components. Lifecycle calls (awake, enable, disable,
// destroy) happen only while the object is part of a live tree (under the
// scene root or the persistent root); a tree built detached is quiet until it
// is attached.
class Object {
 public:
  explicit Object(std::string name = "Object");
  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  std::uint64_t id() const { return id_; }
  // Names from the scene root (excluded) joined by '/'.
  std::string path() const;

  // --- hierarchy ---
  Object* parent() const { return parent_; }
  std::size_t childCount() const { return children_.size(); }
  Object* child(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
  }
  const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
  // Adds at `index` among the children; -1 (or any index past the end) adds last.
  Object* addChild(std::unique_ptr<Object> child, int index = -1);
  Object* createChild(std::string name) { return addChild(std::make_unique<Object>(std::move(name))); }
  // Moves this object under another parent, at `index` (-1: last). Transform
  // values are kept as they are; see ui::setParentKeepScreen for the variant
  // that keeps the on-screen position.
  void setParent(Object* newParent, int index = -1);
  int siblingIndex() const;
  // -1, or an index past the last, moves the object to the end (drawn on top);
  // negative indices below -1 clamp to 0.
  void setSiblingIndex(int index);
  // A path relative to this object: child names joined by '/', ".." for the
  // parent, "." for this object. Null when any step is missing.
  Object* find(std::string_view path) const;
  Object* root();
  // Takes a child out of a detached tree (building trees); live objects are
  // destroyed through the engine instead.
  std::unique_ptr<Object> releaseChild(Object* child);
  bool isAncestorOf(const Object* other) const;

  // --- activity ---
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);
  bool isLive() const { return live_; }
  bool isDestroyPending() const { return destroyPending_; }
  // Moves on whenever an object anywhere is added, taken away, reordered or
  // becomes active or inactive in its hierarchy, or gains a component: a list
  // of the live components stays right while this stands still.
  static std::uint64_t shapeVersion() { return shapeVersion_.load(std::memory_order_relaxed); }

  // --- components ---
  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    return static_cast<T&>(addComponent(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  Component& addComponent(std::unique_ptr<Component> component);
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  template <class T>
  T* getComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  // Components of one kind on this object and below it, depth first in
  // sibling order. By default inactive objects (and what is under them) are skipped.
  template <class T>
  std::vector<T*> getComponentsInChildren(Inactive inactive = Inactive::Skip) const {
    std::vector<T*> out;
    collect<T>(out, inactive);
    return out;
  }

  // --- rectangle transform (canvas units, y up) ---
  // The pivot sits at `localPosition` from the anchor point in the parent's
  // rectangle; with anchorMin != anchorMax the rectangle stretches and `size`
  // is added to the stretched extent (as in most UI toolkits).
  Vec3 localPosition{};
  Vec3 localScale{1, 1, 1};
  float localRotation = 0;  // degrees, counter-clockwise
  Vec2 size{100, 100};
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};

  const LifeToken& lifeToken() const { return life_; }
  Ref<Object> ref() { return Ref<Object>(this); }

 private:
  friend class Engine;
  template <class T>
  void collect(std::vector<T*>& out, Inactive inactive) const {
    if (inactive == Inactive::Skip && !activeInHierarchy_ && live_) return;
    if (inactive == Inactive::Skip && !live_ && !activeSelf_) return;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (const auto& ch : children_) ch->collect<T>(out, inactive);
  }

  std::unique_ptr<Object> detachChild(Object* child);
  void refreshActive();
  void setLive(bool live);
  void markDestroyPending();
  // Disable, then destroy every component below and at this object, children first.
  void teardown();

  static void shapeChanged() { shapeVersion_.fetch_add(1, std::memory_order_relaxed); }
  static std::atomic<std::uint64_t> shapeVersion_;

  std::string name_;
  std::uint64_t id_;
  Object* parent_ = nullptr;
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool live_ = false;
  bool isWorldRoot_ = false;
  bool destroyPending_ = false;
  LifeToken life_ = std::make_shared<bool>(true);
};

}  // namespace engine
