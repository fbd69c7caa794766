/*
 * Registers two component types with the engine, each under its class name.
 */
#include "progress/progress_components.h"

#include "progress/my_main_menu.h"
#include "progress/splash.h"

void registerProgressComponents() {
  engine::registerComponent<Splash>("Splash");
  engine::registerComponent<MyMainMenu>("MyMainMenu");
}
