/*
 * Makes the splash and main menu components known to the engine by name.
 */
#include "game/progress/progress_components.h"

#include "game/progress/my_main_menu.h"
#include "game/progress/splash.h"

void registerProgressComponents() {
  engine::registerComponent<Splash>("Splash");
  engine::registerComponent<MyMainMenu>("MyMainMenu");
}
