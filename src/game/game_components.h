#pragma once

namespace runway {
// Registers every component type of the game's subsystems.
void registerGameComponents();
}  // namespace runway
