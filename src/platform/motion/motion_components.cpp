#include "platform/motion/motion_components.h"

namespace engine {
void registerMotionComponents() {}
}  // namespace engine
