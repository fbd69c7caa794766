#include "platform/services/font_source.h"

namespace engine {

// Installed with the game or not at all.
bool requestFallbackFonts() { return false; }
int fallbackFontArrivals() { return 0; }

}  // namespace engine
