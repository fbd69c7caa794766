#include "app/app.h"

namespace runway {
int runApp(int, char**) { return 0; }
}  // namespace runway
