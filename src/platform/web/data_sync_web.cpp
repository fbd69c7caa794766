#include <emscripten.h>

#include "platform/services/data_sync.h"

namespace engine {

// The page (web/shell.html) owns the sync: it coalesces requests and syncs
// again when it is hidden.
EM_JS(void, runway_request_data_sync, (), {
  if (Module.runwayRequestDataSync) Module.runwayRequestDataSync();
});

void requestDataSync() { runway_request_data_sync(); }

std::filesystem::path rasterCacheFolder(const std::filesystem::path&) { return {}; }

}  // namespace engine
