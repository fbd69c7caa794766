#pragma once

namespace engine {
// Registers the motion component types (tweens, the mover).
void registerMotionComponents();
}  // namespace engine
