#include "game/progress/splash.h"

#include <string>

#include "game/analytics/analytics_manager.h"
#include "platform/core/engine.h"
#include "game/progress/loading_bar.h"

void Splash::start() {
  AnalyticsManager::SendSceneEvent();
  engine::Engine::current().setKeepScreenAwake(true);
  // TimeToLoad 0 gives an endless rate: the bar is full after the first step.
  startRoutine(LoadingBar(fillBar, std::string(engine::enumName(SceneName)), 1.0f / TimeToLoad));
}

void Splash::describe(engine::TypeBuilder<Splash>& t) {
  t.setting("SceneName", &Splash::SceneName)
      .setting("fillBar", &Splash::fillBar)
      .setting("TimeToLoad", &Splash::TimeToLoad);
}
