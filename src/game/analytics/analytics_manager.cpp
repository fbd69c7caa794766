#include "game/analytics/analytics_manager.h"

#include "platform/core/engine.h"
#include "platform/core/service_locator.h"
#include "platform/services/analytics_sdk.h"

void AnalyticsManager::awake() {
  // claimService marks the object to survive scene loads either way and
  // destroys a duplicate's object; the SDK is asked to start in both cases.
  claimService(*this);
  engine::Locator::get<engine::AnalyticsSdk>().initialize();
}

void AnalyticsManager::LogDesignEvent(std::string eventName) {
  engine::Locator::get<engine::AnalyticsSdk>().sendDesignEvent(eventName);
}

std::string AnalyticsManager::SceneEventId() {
  const engine::Engine& engine = engine::Engine::current();
  return "Scene:" + engine.activeSceneName() + std::to_string(engine.activeSceneBuildIndex());
}

void AnalyticsManager::SendSceneEvent() {
  AnalyticsManager* manager = Instance();
  if (!manager || manager->object().isDestroyPending()) return;
  manager->LogDesignEvent(SceneEventId());
}

void AnalyticsManager::describe(engine::TypeBuilder<AnalyticsManager>& t) {
  t.operation("LogDesignEvent", &AnalyticsManager::LogDesignEvent);
}

void registerAnalyticsComponents() {
  engine::registerComponent<AnalyticsManager>("AnalyticsManager");
}
