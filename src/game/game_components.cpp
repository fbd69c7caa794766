#include "game/game_components.h"

namespace runway {
void registerGameComponents() {}
}  // namespace runway
