/*
 * Registers the engine's component types by calling each area's own registration function, the ad
 * screen's included.
 */
#include "platform/platform_components.h"

#include "platform/media/media_components.h"
#include "platform/motion/motion_components.h"
#include "platform/sim/ad_screen.h"
#include "platform/ui/ui_components.h"

namespace engine {
void registerPlatformComponents() {
  registerUiComponents();
  registerMotionComponents();
  registerMediaComponents();
  registerAdScreenComponents();
}
}  // namespace engine
