#pragma once

#include <memory>

#include "platform/core/engine.h"
#include "platform/core/ref.h"

namespace engine {

// A plain process-wide record: created on first access, never destroyed
// during the run. Tests may start over with resetForTesting().
//
//   struct GameManager : engine::ProcessRecord<GameManager> { bool Initialized = false; };
//   GameManager::Instance().Initialized = true;
template <class T>
class ProcessRecord {
 public:
  static T& Instance() {
    if (!slot()) slot() = std::make_unique<T>();
    return *slot();
  }
  static void resetForTesting() { slot().reset(); }

 private:
  static std::unique_ptr<T>& slot() {
    // Leaked on purpose: records must outlive everything that may touch them at exit.
    static auto* s = new std::unique_ptr<T>();
    return *s;
  }
};

// A process-wide service component: the first instance registers itself and
// survives scene loads; a later duplicate destroys its own object.
//
//   class AnalyticsManager : public engine::Component, public engine::Service<AnalyticsManager> {
//     void awake() override { if (claimService(*this)) ...; }
//   };
template <class T>
class Service {
 public:
  // The registered instance, or null when none is registered or it was destroyed.
  static T* Instance() { return registered().get(); }

 protected:
  // Registers `self` if no live instance exists. Always marks the object to
  // survive scene loads; a duplicate's object is destroyed. Returns true for
  // the registered instance.
  static bool claimService(T& self) {
    Engine& engine = Engine::current();
    if (T* existing = registered().get(); existing && existing != &self) {
      engine.destroy(self.object());
      engine.dontDestroyOnLoad(self.object());
      return false;
    }
    registered() = Ref<T>(&self);
    engine.dontDestroyOnLoad(self.object());
    return true;
  }

 private:
  static Ref<T>& registered() {
    static auto* r = new Ref<T>();
    return *r;
  }
};

}  // namespace engine
