/*
 * Makes the promotion's two addresses configurable and its two components known by name.
 */
#include "game/promo/promo_components.h"

#include "game/promo/cross_promotion_manager.h"
#include "game/promo/icon_ad.h"
#include "platform/services/config.h"

void registerPromoComponents() {
  engine::config().declare("promo.listAddress", engine::ConfigType::String,
                           "address of the list of our other games (a JSON file)");
  // Nothing is put between prefix and name, so a folder address needs its closing slash: "icons/"
  // and "Chess" give "icons/Chess.png".
  engine::config().declare("promo.iconBaseAddress", engine::ConfigType::String,
                           "address prefix of their icons: prefix + app name + \".png\"");
  engine::registerComponent<CrossPromotionManager>("CrossPromotionManager");
  engine::registerComponent<IconAd>("IconAd");
}
