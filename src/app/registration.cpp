#include "app/hooks.h"
#include "platform/ui/ui_components.h"

namespace runway {
void registerAllComponents() {
  engine::registerUiComponents();
}
}  // namespace runway
