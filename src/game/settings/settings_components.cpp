#include "game/settings/settings_components.h"

#include "game/settings/settings_panel.h"
#include "platform/data/type_builder.h"

void registerSettingsComponents() { engine::registerComponent<SettingsPanel>("SettingsPanel"); }
