#include "app/hooks.h"
#include "game/game_components.h"
#include "platform/media/media_components.h"
#include "platform/motion/motion_components.h"
#include "platform/ui/ui_components.h"

namespace runway {
void registerAllComponents() {
  engine::registerUiComponents();
  engine::registerMotionComponents();
  engine::registerMediaComponents();
  registerGameComponents();
}
}  // namespace runway
