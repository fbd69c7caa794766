#include "game/contest/contest_components.h"

#include "game/contest/mode_controller.h"
#include "game/contest/scorecard.h"
#include "game/contest/wardrobe_file.h"
#include "game/contest/wardrobe_pictures.h"

void registerContestComponents() {
  engine::registerComponent<Scorecard>("Scorecard");
  engine::registerComponent<BridalFashiomMode>(std::string(BridalFashiomVariant::controllerName),
                                            {contest::kModeControllerRole});
  engine::registerComponent<DressUpDashMode>(std::string(DressUpDashVariant::controllerName),
                                            {contest::kModeControllerRole});
  engine::registerComponent<FashionDivaMode>(std::string(FashionDivaVariant::controllerName),
                                            {contest::kModeControllerRole});
  engine::registerComponent<FashionSagaMode>(std::string(FashionSagaVariant::controllerName),
                                            {contest::kModeControllerRole});
  registerWardrobePictures();
  contest::registerWardrobeData();
}
