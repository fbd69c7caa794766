#pragma once

namespace engine {
// Registers the media component types (sound sources, music, particle effects).
void registerMediaComponents();
}  // namespace engine
