#include "platform/motion/motion_components.h"

#include "platform/data/type_builder.h"
#include "platform/motion/mrs_manager.h"
#include "platform/motion/tween.h"

namespace engine {
void registerMotionComponents() {
  // Registered so template copies of a tweened element keep a (quiet) tweener.
  registerComponent<Tweener>("Tweener");
  registerComponent<MRS_Manager>("MRS_Manager");
}
}  // namespace engine
