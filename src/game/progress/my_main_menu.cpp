/*
 * Reports the scene, shows the loading panel and hands the scene change to the loading bar; a
 * missing panel is logged and loading still goes on.
 */
#include "game/progress/my_main_menu.h"

#include "game/analytics/analytics_manager.h"
#include "platform/core/log.h"
#include "game/progress/loading_bar.h"

void MyMainMenu::Play(std::string str) {
  // Still the main menu's scene at this moment, whichever button was pressed.
  AnalyticsManager::SendSceneEvent();
  if (engine::Object* panel = loadindPanel.get()) {
    panel->setActive(true);
  } else {
    engine::log("MyMainMenu on '" + object().path() + "' has no loadindPanel to show.");
  }
  // From empty, 0.25 per second fills the bar in about 4 seconds.
  startRoutine(LoadingBar(fillBar, std::move(str), kLoadRate));
}

void MyMainMenu::describe(engine::TypeBuilder<MyMainMenu>& t) {
  t.setting("loadindPanel", &MyMainMenu::loadindPanel)
      .setting("fillBar", &MyMainMenu::fillBar)
      .operation("Play", &MyMainMenu::Play);
}
