#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace engine {

struct ComponentType;

// Behaviour attached to an object. The engine calls, in this order: awake once
// (the first time the object is active in a live tree, i.e. at creation for an
// active object), onEnable each time it becomes active and enabled, start once
// before its first update, update every frame while active, onDisable when it
// becomes inactive, and onDestroy when its object is destroyed or its scene is
// unloaded.
class Component {
 public:
  Component() = default;
  virtual ~Component();
  Component& operator=(const Component&) = delete;

  Object& object() const { return *object_; }
  // The registered type name ("Splash"), or the C++ name when unregistered.
  std::string_view typeName() const;
  const ComponentType* type() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy(); }
  bool isDestroyed() const { return !*life_; }

  // --- step routines ---
  // Runs the routine to its first wait now, then once per frame after the
  // updates. A routine ends with its component, when its object becomes
  // inactive, and with its scene. Starting one on an inactive component logs
  // and drops it.
  std::uint64_t startRoutine(Routine routine);
  void stopRoutine(std::uint64_t id);
  void stopAllRoutines();
  std::size_t runningRoutines() const;

  // --- delayed calls ---
  // Calls the named operation (registered with the type) once after `delay`
  // seconds of game time. Several may be pending; none is cancelled while the
  // component lives; all are dropped when it is destroyed. An unknown name logs.
  void invoke(std::string_view operation, float delay);

  const LifeToken& lifeToken() const { return life_; }

 protected:
  // Copying (template copies) takes the settings of a type; the copy starts
  // a life of its own: not awoken, not started, no routines.
  Component(const Component& other) : enabled_(other.enabled_) {}

  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  // The base update is how the engine learns that a type has none.
  virtual void update() { noUpdate_ = true; }
  // Whether update() has work at the next frame when no input, wait or call
  // is due. Types whose update polls or moves something say when they rest,
  // so a still screen can sleep; the default keeps the frames coming.
  virtual bool wantsUpdate() const { return true; }
  virtual void onDisable() {}
  virtual void onDestroy() {}

 private:
  friend class Object;
  friend class Engine;

  struct RoutineSlot {
    std::uint64_t id;
    Routine routine;
    bool cancelled = false;
  };

  void runAwake();
  void runEnable();
  void runDisable();
  void runDestroy();
  void tickRoutines();
  void endRoutines();
  // Real seconds until it needs a frame (0: the next one); none: nothing pending.
  std::optional<double> secondsUntilDue(const FrameClock& clock) const;

  Object* object_ = nullptr;
  mutable const ComponentType* type_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // onEnable ran and onDisable has not yet
  bool tickingRoutines_ = false;
  bool noUpdate_ = false;  // its update is the base one
  // Each routine in a slot of its own: a routine being resumed may start
  // others, which grows the list, and must not move under itself.
  std::vector<std::unique_ptr<RoutineSlot>> routines_;
  LifeToken life_ = std::make_shared<bool>(true);
};

}  // namespace engine
