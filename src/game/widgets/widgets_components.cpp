/*
 * Makes the three shared widgets known to the engine under the type names given here as strings.
 */
#include "game/widgets/widgets_components.h"

#include "game/widgets/coins_adder.h"
#include "game/widgets/item_info.h"
#include "game/widgets/panel_switch.h"

void registerWidgetsComponents() {
  engine::registerComponent<ItemInfo>("ItemInfo");
  engine::registerComponent<PanelSwitch>("PanelSwitch");
  engine::registerComponent<CoinsAdder>("CoinsAdder");
}
