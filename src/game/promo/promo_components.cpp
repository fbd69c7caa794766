#include "game/promo/promo_components.h"

#include "game/promo/cross_promotion_manager.h"
#include "game/promo/icon_ad.h"

void registerPromoComponents() {
  engine::registerComponent<CrossPromotionManager>("CrossPromotionManager");
  engine::registerComponent<IconAd>("IconAd");
}
