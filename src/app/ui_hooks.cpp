#include "app/hooks.h"

namespace runway {
// The UI layer fills these in; until then the driver reports that it cannot.
void installUiHooks(DriverHooks&, engine::Display*) {}
}  // namespace runway
