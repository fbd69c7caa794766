/*
 * Records stages as browser performance marks prefixed with runway:, or does nothing where
 * performance.mark is missing.
 */
#include <emscripten.h>

#include "platform/core/page_marks.h"

namespace engine {

EM_JS(void, runway_mark_page_stage, (const char* stage), {
  if (performance.mark) performance.mark('runway:' + UTF8ToString(stage));
});

void markPageStage(const char* stage) { runway_mark_page_stage(stage); }

}  // namespace engine
