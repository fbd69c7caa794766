/*
 * Registers the panel and hands ApplySound to GameManager's load hook, because ApplyStored reads
 * only a separate copy of the save.
 */
#include "game/settings/settings_components.h"

#include "game/progress/game_manager.h"
#include "game/settings/player_settings.h"
#include "game/settings/settings_panel.h"
#include "platform/data/type_builder.h"

void registerSettingsComponents() {
  engine::registerComponent<SettingsPanel>("SettingsPanel");
  GameManager::afterFirstLoad = &player_settings::ApplySound;
}
