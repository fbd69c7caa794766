#include "platform/core/component.h"

#include <algorithm>
#include <string>
#include <typeinfo>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"

namespace engine {

Component::~Component() { *life_ = false; }

const ComponentType* Component::type() const {
  if (!type_) type_ = componentTypes().find(std::type_index(typeid(*this)));
  return type_;
}

std::string_view Component::typeName() const {
  if (const ComponentType* t = type()) return t->name;
  return typeid(*this).name();
}

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!object_ || !object_->activeInHierarchy()) return;
  if (enabled) {
    runAwake();
    runEnable();
  } else {
    runDisable();
  }
}

void Component::runAwake() {
  if (awoken_) return;
  awoken_ = true;
  awake();
}

void Component::runEnable() {
  if (enabledCalled_ || isDestroyed()) return;
  enabledCalled_ = true;
  onEnable();
}

void Component::runDisable() {
  if (!enabledCalled_) return;
  enabledCalled_ = false;
  endRoutines();  // routines stop with their object's activity
  onDisable();
}

void Component::runDestroy() {
  endRoutines();
  if (awoken_ && *life_) onDestroy();
  *life_ = false;
}

std::uint64_t Component::startRoutine(Routine routine) {
  static std::uint64_t nextId = 1;
  if (!isActiveAndEnabled() || isDestroyed()) {
    log(std::string("A step routine couldn't be started on ") + std::string(typeName()) +
        " of '" + (object_ ? object_->path() : std::string("?")) +
        "': the component is inactive; start it from start() or an enabled component.");
    return 0;
  }
  const std::uint64_t id = nextId++;
  routine.begin();
  if (routine.done()) return id;
  routines_.push_back(std::make_unique<RoutineSlot>(RoutineSlot{id, std::move(routine)}));
  return id;
}

void Component::stopRoutine(std::uint64_t id) {
  for (auto& slot : routines_)
    if (slot->id == id) slot->cancelled = true;
  if (!tickingRoutines_) std::erase_if(routines_, [](const auto& s) { return s->cancelled; });
}

void Component::stopAllRoutines() { endRoutines(); }

std::size_t Component::runningRoutines() const {
  return static_cast<std::size_t>(
      std::count_if(routines_.begin(), routines_.end(), [](const auto& s) { return !s->cancelled; }));
}

void Component::endRoutines() {
  // A routine may end its own component's routines while it is being resumed;
  // its frame is only freed after it has suspended again.
  for (auto& slot : routines_) slot->cancelled = true;
  if (!tickingRoutines_) routines_.clear();
}

void Component::tickRoutines() {
  if (routines_.empty()) return;
  tickingRoutines_ = true;
  const FrameClock& clock = Engine::current().clock();
  // Routines started during this walk are appended and wait for the next
  // frame; their slots never move the ones already here. Ended routines are
  // only marked, and freed after the walk, when none of them is running.
  const LifeToken life = life_;
  const std::size_t count = routines_.size();
  for (std::size_t i = 0; i < count; ++i) {
    RoutineSlot& slot = *routines_[i];
    if (slot.cancelled) continue;
    const bool done = slot.routine.tick(clock);
    if (!*life) return;  // the routine ended its component: touch nothing of it
    if (done) slot.cancelled = true;
  }
  tickingRoutines_ = false;
  std::erase_if(routines_, [](const auto& s) { return s->cancelled; });
}

std::optional<double> Component::secondsUntilDue(const FrameClock& clock) const {
  std::optional<double> due;
  if (isActiveAndEnabled() && (!started_ || (!noUpdate_ && wantsUpdate()))) return 0.0;
  for (const auto& slot : routines_) {
    if (slot->cancelled) continue;
    if (const std::optional<double> s = slot->routine.secondsUntilDue(clock); s && (!due || *s < *due)) due = s;
  }
  return due;
}

void Component::invoke(std::string_view operation, float delay) {
  const ComponentType* t = type();
  if (!t || !t->findOperation(operation)) {
    log(std::string("Invoke: ") + std::string(typeName()) + " has no operation named '" +
        std::string(operation) + "'; register it in the type's describe() to call it by name.");
    return;
  }
  Engine::current().schedule(*this, std::string(operation), delay);
}

}  // namespace engine
