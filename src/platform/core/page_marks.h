#pragma once

namespace engine {

// Puts a start stage on the browser page's timeline as the performance mark
// "runway:<stage>", beside the page's own (the benchmark reads them). Nothing
// on the desktop, whose start-up line in the log says the same.
#ifdef __EMSCRIPTEN__
void markPageStage(const char* stage);
#else
inline void markPageStage(const char*) {}
#endif

}  // namespace engine
