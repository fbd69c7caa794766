/*
 * Ignores sync requests and hands the wanted cache folder back unchanged.
 */
#include "platform/services/data_sync.h"

namespace engine {

void requestDataSync() {}

std::filesystem::path rasterCacheFolder(const std::filesystem::path& wanted) { return wanted; }

}  // namespace engine
