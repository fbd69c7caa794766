#include "platform/media/media_components.h"

namespace engine {
void registerMediaComponents() {}
}  // namespace engine
