#pragma once

namespace engine {

// Fallback faces that are not there from the start. A desktop has them
// installed; the page fetches them only once a text needs a letter the
// game's fonts lack, as they would be most of a phone's first download.
// Asks for them; later calls do nothing. False where none can come.
bool requestFallbackFonts();
// How often faces have arrived since the start: a change means the fallback
// folders hold new faces.
int fallbackFontArrivals();

}  // namespace engine
