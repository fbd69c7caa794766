// What the browser tests and the benchmark ask the running game, from the
// page: where an object is on screen (to touch it there) and which scene
// shows. Read only; nothing here presses anything.
#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/engine.h"
#include "platform/media/canvas_renderer.h"
#include "platform/ui/geometry.h"

namespace {

std::string answer;

}  // namespace

// {"scene":"…","found":true,"active":true,"x":…,"y":…}: x and y in the
// canvas element's CSS pixels, from its top-left corner.
extern "C" EMSCRIPTEN_KEEPALIVE const char* runway_probe(const char* path) {
  nlohmann::json out = {{"found", false}};
  if (!engine::Engine::hasCurrent()) {
    answer = out.dump();
    return answer.c_str();
  }
  engine::Engine& engine = engine::Engine::current();
  out["scene"] = engine.activeSceneName();
  SDL_Window* window = SDL_GetWindowFromID(1);
  SDL_Renderer* renderer = window ? SDL_GetRenderer(window) : nullptr;
  engine::Object* target = path && *path ? engine.find(path) : nullptr;
  if (target && window && renderer) {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GetRendererOutputSize(renderer, &pw, &ph);
    const engine::Vec2 px = engine::Letterbox::fit(pw, ph).toPixels(engine::screenCenterOf(*target));
    out["found"] = true;
    out["active"] = target->activeInHierarchy();
    out["x"] = std::lround(px.x * ww / std::max(1, pw));
    out["y"] = std::lround(px.y * wh / std::max(1, ph));
  }
  answer = out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return answer.c_str();
}
