#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/singleton.h"
#include "platform/data/type_builder.h"

// Starts the analytics SDK and forwards design events to it. The first manager
// registers itself (Instance()) and survives scene loads; a later one
// initialises the SDK once more and then removes its own object.
class AnalyticsManager : public engine::Component, public engine::Service<AnalyticsManager> {
 public:
  // Sends a design event with this id and no value.
  void LogDesignEvent(std::string eventName);

  // "Scene:" + the active scene's name + its build index, no separators.
  static std::string SceneEventId();
  // What every scene controller does when it starts: sends SceneEventId()
  // through the registered manager, or nothing when none is registered (or it
  // is being destroyed).
  static void SendSceneEvent();

  static void describe(engine::TypeBuilder<AnalyticsManager>& t);

 protected:
  void awake() override;
};

void registerAnalyticsComponents();
