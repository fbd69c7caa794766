#include "game/game_components.h"

#include "analytics/analytics_manager.h"
#include "progress/progress_components.h"

namespace runway {
void registerGameComponents() {
  registerProgressComponents();
  registerAnalyticsComponents();
}
}  // namespace runway
