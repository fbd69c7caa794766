#include "game/contest/contest_components.h"

#include "game/contest/mode_controller.h"
#include "game/contest/scorecard.h"
#include "game/contest/wardrobe_file.h"
#include "game/contest/wardrobe_pictures.h"
#include "game/widgets/item_info.h"
#include "game/widgets/panel_switch.h"

void registerContestComponents() {
  engine::registerComponent<ItemInfo>("ItemInfo");
  engine::registerComponent<PanelSwitch>("PanelSwitch");
  engine::registerComponent<Scorecard>("Scorecard");
  engine::registerComponent<BridalFashiomMode>(std::string(BridalFashiomVariant::controllerName));
  engine::registerComponent<DressUpDashMode>(std::string(DressUpDashVariant::controllerName));
  engine::registerComponent<FashionDivaMode>(std::string(FashionDivaVariant::controllerName));
  engine::registerComponent<FashionSagaMode>(std::string(FashionSagaVariant::controllerName));
  registerWardrobePictures();
  contest::registerWardrobeData();
}
