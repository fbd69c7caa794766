/*
 * Rearranges the scene tree and turns changes of attachment or activity into the components'
 * awake, enable, disable and destroy calls. Attaching passes the live flag down the subtree and
 * then lets refreshActive work out who is active; it goes on to the children only where the answer
 * changed, parent before child. Teardown runs the other way, children first. Handlers may change
 * the tree while these calls are under way, so state is stored before they run and checked again
 * afterwards.
 */
#include "platform/core/object.h"

#include <algorithm>
#include <atomic>

#include "platform/core/component.h"

namespace engine {
namespace {
std::uint64_t nextObjectId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}
}  // namespace

std::atomic<std::uint64_t> Object::shapeVersion_{0};

Object::Object(std::string name) : name_(std::move(name)), id_(nextObjectId()) {}

// The life flag drops first, so a Ref to this object already reads null while its components'
// destructors run.
Object::~Object() {
  *life_ = false;
  // Components go before children are freed so their destructors may still
  // look at the tree; lifecycle calls already ran in teardown().
  components_.clear();
  children_.clear();
}

// The top of a tree yields an empty string, which keeps a leading slash off: B under A under the
// root gives "A/B".
std::string Object::path() const {
  if (!parent_ || isWorldRoot_) return "";
  std::string up = parent_->path();
  return up.empty() ? name_ : up + "/" + name_;
}

Object* Object::addChild(std::unique_ptr<Object> child, int index) {
  Object* raw = child.get();
  raw->parent_ = this;
  shapeChanged();
  if (index < 0 || static_cast<std::size_t>(index) >= children_.size())
    children_.push_back(std::move(child));
  else
    children_.insert(children_.begin() + index, std::move(child));
  // The live flag must be set first, since refreshActive reads it. A child moved between two
  // active parents still carries its old active state, so no change is found and no enable or
  // disable runs.
  raw->setLive(live_);
  raw->refreshActive();
  return raw;
}

std::unique_ptr<Object> Object::detachChild(Object* child) {
  auto it = std::find_if(children_.begin(), children_.end(),
                         [child](const auto& c) { return c.get() == child; });
  if (it == children_.end()) return nullptr;
  std::unique_ptr<Object> owned = std::move(*it);
  children_.erase(it);
  owned->parent_ = nullptr;
  shapeChanged();
  return owned;
}

std::unique_ptr<Object> Object::releaseChild(Object* child) {
  // Detaching runs no disable or destroy calls, so a live object is refused with null.
  if (live_) return nullptr;
  return detachChild(child);
}

void Object::setParent(Object* newParent, int index) {
  if (!parent_ || !newParent || (newParent == parent_ && index == siblingIndex())) return;
  if (isAncestorOf(newParent) || newParent == this) return;  // would make a cycle
  // `index` counts the siblings left after the detach: in [A, B, C], moving A to 1 under the same
  // parent gives [B, A, C].
  std::unique_ptr<Object> self = parent_->detachChild(this);
  newParent->addChild(std::move(self), index);
}

int Object::siblingIndex() const {
  if (!parent_) return 0;
  const auto& sib = parent_->children_;
  for (std::size_t i = 0; i < sib.size(); ++i)
    if (sib[i].get() == this) return static_cast<int>(i);
  return -1;
}

void Object::setSiblingIndex(int index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  int from = siblingIndex();
  int last = static_cast<int>(sib.size()) - 1;
  // `to` is the final position, as the insert follows the erase; -1 becomes the last position and
  // -5 becomes 0.
  int to = index == -1 || index > last ? last : std::max(index, 0);
  if (from == to) return;
  shapeChanged();
  std::unique_ptr<Object> self = std::move(sib[from]);
  sib.erase(sib.begin() + from);
  sib.insert(sib.begin() + to, std::move(self));
}

Object* Object::find(std::string_view path) const {
  const Object* node = this;
  while (!path.empty() && node) {
    std::size_t slash = path.find('/');
    std::string_view step = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Empty steps are skipped, so "a//b" equals "a/b", a leading slash does not restart at the
    // root, and an empty path returns this object.
    if (step.empty() || step == ".") continue;
    if (step == "..") {
      node = node->isWorldRoot_ ? nullptr : node->parent_;
      continue;
    }
    const Object* next = nullptr;
    // The first match in sibling order wins, inactive or not. An object awaiting destruction is
    // passed over, so a replacement of the same name is found.
    for (const auto& c : node->children_)
      if (c->name_ == step && !c->destroyPending_) {
        next = c.get();
        break;
      }
    node = next;
  }
  return const_cast<Object*>(node);
}

Object* Object::root() {
  Object* node = this;
  while (node->parent_) node = node->parent_;
  return node;
}

bool Object::isAncestorOf(const Object* other) const {
  for (const Object* p = other ? other->parent_ : nullptr; p; p = p->parent_)
    if (p == this) return true;
  return false;
}

void Object::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  refreshActive();
}

Component& Object::addComponent(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->object_ = this;
  components_.push_back(std::move(component));
  shapeChanged();
  // The component is already in the list, so its awake handler can look it up. On an inactive
  // object both calls wait for refreshActive.
  if (activeInHierarchy_) {
    raw->runAwake();
    if (raw->enabled_) raw->runEnable();
  }
  return *raw;
}

void Object::setLive(bool live) {
  live_ = live;
  for (auto& c : children_) c->setLive(live);
}

void Object::refreshActive() {
  bool now = live_ && activeSelf_ && !destroyPending_ &&
             (isWorldRoot_ || (parent_ && parent_->activeInHierarchy_));
  if (now == activeInHierarchy_) return;
  // Stored before any handler runs, so a handler that calls setActive compares against the current
  // state.
  activeInHierarchy_ = now;
  shapeChanged();
  // A copy: a component's handler may add components to this object.
  // (Most objects of a scene have one component or none, and leaves no
  // children: those copies are skipped.)
  if (!components_.empty()) {
    std::vector<Component*> comps;
    comps.reserve(components_.size());
    for (auto& c : components_) comps.push_back(c.get());
    if (now) {
      for (Component* c : comps) {
        // An earlier handler may have deactivated this object; the remaining components then wait
        // for the next activation.
        if (!activeInHierarchy_) break;
        c->runAwake();
        if (c->enabled_ && activeInHierarchy_) c->runEnable();
      }
    } else {
      for (Component* c : comps) c->runDisable();
    }
  }
  // Children may move away (to the persistent root, say) from inside a handler.
  if (children_.empty()) return;
  std::vector<Object*> kids;
  kids.reserve(children_.size());
  for (auto& c : children_) kids.push_back(c.get());
  // Each child recomputes from this object's present flag, so the result holds even if a handler
  // flipped it meanwhile.
  for (Object* k : kids)
    if (k->parent_ == this) k->refreshActive();
}

void Object::markDestroyPending() {
  destroyPending_ = true;
  for (auto& c : children_) c->markDestroyPending();
}

void Object::teardown() {
  // Children first, in reverse sibling order, so a parent outlives what it owns.
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) (*it)->teardown();
  if (activeInHierarchy_) {
    activeInHierarchy_ = false;
    shapeChanged();
    for (auto& c : components_) c->runDisable();
  }
  for (auto it = components_.rbegin(); it != components_.rend(); ++it) (*it)->runDestroy();
  // Refs still resolve during the destroy calls above; from here they read null, although the
  // object is not freed yet.
  live_ = false;
  *life_ = false;
}

}  // namespace engine
