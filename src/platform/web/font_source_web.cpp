#include <emscripten.h>

#include "platform/services/font_source.h"

namespace engine {

// The page fetches the faces into the font folder and counts each arrival.
EM_JS(int, runway_request_fallback_fonts, (), {
  if (!Module.runwayFetchFallbackFonts) return 0;
  Module.runwayFetchFallbackFonts();
  return 1;
});
EM_JS(int, runway_fallback_font_arrivals, (), { return Module.runwayFallbackFontArrivals || 0; });

bool requestFallbackFonts() { return runway_request_fallback_fonts() != 0; }
int fallbackFontArrivals() { return runway_fallback_font_arrivals(); }

}  // namespace engine
