#include "app/hooks.h"

namespace runway {
// The progress layer fills this in; until then `expect save` reports that it cannot.
void installGameHooks(DriverHooks&) {}
}  // namespace runway
