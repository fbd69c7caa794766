/*
 * Registers the platform's component types first, then those of the game.
 */
#include "app/hooks.h"
#include "game/game_components.h"
#include "platform/platform_components.h"

namespace runway {
void registerAllComponents() {
  engine::registerPlatformComponents();
  registerGameComponents();
}
}  // namespace runway
