#include <SDL.h>

#include <memory>
#include <string>

#include "platform/core/log.h"
#include "platform/media/canvas_renderer.h"
#include "platform/media/display.h"
#include "platform/media/image_library.h"
#include "platform/media/sdl_keyboard.h"
#include "platform/ui/geometry.h"
#include "platform/ui/ui_system.h"

namespace engine {
namespace {

class HeadlessDisplay : public Display {
 public:
  HeadlessDisplay(SDL_Surface* surface, SDL_Renderer* renderer, const DisplayOptions& o)
      : surface_(surface), renderer_(renderer),
        canvas_(std::make_unique<CanvasRenderer>(renderer, o.contentDir / "art",
                                                 o.fontDir.empty() ? o.contentDir / "fonts" : o.fontDir, o.background,
                                                 o.sprites)) {
    if (Engine::hasCurrent()) ui_ = UiSystem::install(Engine::current());
  }
  ~HeadlessDisplay() override {
    canvas_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
    if (events_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
  }
  HeadlessDisplay(const HeadlessDisplay&) = delete;
  HeadlessDisplay& operator=(const HeadlessDisplay&) = delete;

  // No window sends events here; the driver's key command queues SDL key
  // events, and they reach the UI the way a window's do.
  bool pumpEvents() override {
    if (!events_) return true;
    auto ui = ui_.lock();
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (ui) feedKeyboardEvent(*ui, e);
    return true;
  }
  void setEventsStarted(bool on) { events_ = on; }

  void present(Engine& engine) override {
    ui_ = UiSystem::install(engine);
    DrawList list = buildDrawList(engine);
    canvas_->noteScene(engine.activeSceneName());
    drewLast_ = !(drawn_ && list == last_);
    if (!drewLast_) return;
    canvas_->draw(list, surface_->w, surface_->h);
    last_ = std::move(list);
    drawn_ = true;
  }
  bool presentDrew() const override { return drewLast_; }

  bool screenshot(Engine& engine, const std::filesystem::path& png, std::string* error) override {
    last_ = buildDrawList(engine);
    canvas_->noteScene(engine.activeSceneName());
    canvas_->draw(last_, surface_->w, surface_->h);
    drawn_ = true;
    std::error_code ec;
    if (png.has_parent_path()) std::filesystem::create_directories(png.parent_path(), ec);
    if (images().savePng(surface_, png.string().c_str()) != 0) {
      if (error) *error = "cannot write " + png.string() + ": " + SDL_GetError();
      return false;
    }
    return true;
  }

  bool drawLog(Engine& engine, const std::filesystem::path& dir, std::string* error) override {
    last_ = buildDrawList(engine);
    canvas_->noteScene(engine.activeSceneName());
    drawn_ = false;  // the surface may hold a texture read back, not this frame
    return canvas_->drawAndLog(last_, {surface_->w, surface_->h}, surface_->w, surface_->h, dir, error);
  }

  void waitForNextFrame() override {}
  float pixelsPerUnit() const override { return Letterbox::fit(surface_->w, surface_->h).scale; }

 private:
  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
  std::unique_ptr<CanvasRenderer> canvas_;  // goes before the renderer it draws with
  DrawList last_;
  bool drawn_ = false;
  std::weak_ptr<UiSystem> ui_;
  bool events_ = false;
  bool drewLast_ = false;
};

}  // namespace

std::unique_ptr<Display> createHeadlessDisplay(const DisplayOptions& options) {
  // Opaque pixels: a screenshot is exactly the screen, no alpha channel.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(kCanvasWidth),
                                                        static_cast<int>(kCanvasHeight), 32, SDL_PIXELFORMAT_RGB888);
  if (!surface) {
    log(std::string("Headless display: no surface (") + SDL_GetError() + ").");
    return nullptr;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    log(std::string("Headless display: no software renderer (") + SDL_GetError() + ").");
    SDL_FreeSurface(surface);
    return nullptr;
  }
  auto display = std::make_unique<HeadlessDisplay>(surface, renderer, options);
  // Only SDL's event queue, for scripted keys; no video device is opened.
  // Started plainly it would also turn Ctrl-C and SIGTERM into quit events
  // that nobody reads headless, and the run would no longer stop on them.
  const char* hint = SDL_GetHint(SDL_HINT_NO_SIGNAL_HANDLERS);
  const std::string previous = hint ? hint : "";
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_EVENTS) == 0) display->setEventsStarted(true);
  else log(std::string("Headless display: no SDL event queue, scripted keys will not arrive (") + SDL_GetError() + ").");
  if (hint) SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, previous.c_str());
  else SDL_ResetHint(SDL_HINT_NO_SIGNAL_HANDLERS);
  return display;
}

}  // namespace engine
