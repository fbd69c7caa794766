#pragma once

namespace engine {
// Registers every component type of the engine layer: UI, motion and media.
// The app and the tests that load real scenes call this one function, so a
// new engine type is never known to one and missing from the other.
void registerPlatformComponents();
}  // namespace engine
