/*
 * Gathers the registration of the game's subsystems into one call that runs their register
 * functions in turn.
 */
#include "game/game_components.h"

#include "game/ads/my_ads_manager.h"
#include "game/analytics/analytics_manager.h"
#include "game/contest/contest_components.h"
#include "game/frontend/frontend_components.h"
#include "game/lookbook/lookbook_screen.h"
#include "game/progress/progress_components.h"
#include "game/promo/promo_components.h"
#include "game/settings/settings_components.h"
#include "game/widgets/widgets_components.h"

namespace runway {
void registerGameComponents() {
  registerProgressComponents();
  registerWidgetsComponents();
  registerAnalyticsComponents();
  // Declared outside runway: the unqualified name is found in the global namespace, and a function
  // of the same name inside runway would hide it.
  registerFrontendComponents();
  registerAdsComponents();
  registerPromoComponents();
  registerContestComponents();
  registerSettingsComponents();
  registerLookbookComponents();
}
}  // namespace runway
