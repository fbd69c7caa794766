#pragma once

#include <filesystem>

namespace engine {

// Where the data folder's files are made lasting. On the desktop a file is on
// disk once written (and synced). In the browser the folder lives in memory
// and is copied to the page's IndexedDB by an asynchronous sync: a change asks
// for one, and the page runs at most one at a time, with one more after it if
// changes came meanwhile (and again when the page is hidden).
void requestDataSync();

// The folder for the raster cache given the one asked for, or empty for none:
// in the browser the data folder is copied at every sync, and pictures that
// can be made again do not belong there.
std::filesystem::path rasterCacheFolder(const std::filesystem::path& wanted);

}  // namespace engine
