#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/media/canvas_renderer.h"
#include "platform/media/display.h"
#include "platform/media/image_library.h"
#include "platform/services/font_source.h"
#include "platform/media/sdl_keyboard.h"
#include "platform/ui/ui_system.h"

namespace engine {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
// While nothing on screen changes the loop sleeps in the event queue this
// long at most; any input wakes it at once.
constexpr double kStillFrameSeconds = 1.0 / 30.0;
// With nothing due the loop still looks once in this long: a poll some
// component does not own up to costs a second at most.
constexpr double kLongestRestSeconds = 1.0;

class WindowDisplay : public Display {
 public:
  WindowDisplay(SDL_Window* window, SDL_Renderer* renderer, bool vsync, const DisplayOptions& o)
      : window_(window), renderer_(renderer), vsync_(vsync), wholeFirstFrameMs_(o.wholeFirstFrameMs),
        canvas_(std::make_unique<CanvasRenderer>(renderer, o.contentDir / "art",
                                                 o.fontDir.empty() ? o.contentDir / "fonts" : o.fontDir, o.background,
                                                 o.sprites, o.fonts)) {
    if (Engine::hasCurrent()) ui_ = UiSystem::install(Engine::current());
    frameStart_ = SDL_GetPerformanceCounter();
  }
  ~WindowDisplay() override {
    if (SDL_IsTextInputActive()) SDL_StopTextInput();
    canvas_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  WindowDisplay(const WindowDisplay&) = delete;
  WindowDisplay& operator=(const WindowDisplay&) = delete;

  bool pumpEvents() override {
    auto ui = ui_.lock();
    SDL_Event e;
    bool open = true;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT: open = false; break;
        case SDL_WINDOWEVENT:
          if (e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
          // Resized, uncovered or restored: the pixels must be drawn again.
          dirty_ = true;
          break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET: dirty_ = true; break;
        // Touches arrive as these too (SDL's touch-to-mouse events): one pointer.
        case SDL_MOUSEBUTTONDOWN:
          if (ui && e.button.button == SDL_BUTTON_LEFT) ui->pointerDown(toCanvas(e.button.x, e.button.y));
          break;
        case SDL_MOUSEBUTTONUP:
          if (ui && e.button.button == SDL_BUTTON_LEFT) ui->pointerUp(toCanvas(e.button.x, e.button.y));
          break;
        case SDL_MOUSEMOTION:
          if (ui && (e.motion.state & SDL_BUTTON_LMASK)) ui->pointerMove(toCanvas(e.motion.x, e.motion.y));
          break;
        default:
          if (ui) feedKeyboardEvent(*ui, e);
          break;
      }
    }
    // Text input (and an on-screen keyboard) only while a field has the focus.
    const bool want = ui && ui->wantsTextInput();
    if (want != textInput_) {
      if (want) SDL_StartTextInput();
      else SDL_StopTextInput();
      textInput_ = want;
    }
    return open;
  }

  void present(Engine& engine) override {
    if (ui_.expired()) ui_ = UiSystem::install(engine);
    DrawList list = buildDrawList(engine);
    canvas_->noteScene(engine.activeSceneName());
    drewThisFrame_ = false;
    // A picture the last frame went without has arrived: that frame again, complete.
    if (canvas_->sprites().collect()) dirty_ = true;
    // Faces fetched since (the page's fallback fonts): the texts that went without them, again.
    if (const int arrivals = fallbackFontArrivals(); arrivals != fontArrivals_) {
      fontArrivals_ = arrivals;
      if (canvas_->fonts().findFallbacksAgain()) dirty_ = true;
    }
    if (!dirty_ && list == last_) return;  // a still screen costs no drawing
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const Uint64 drawStart = SDL_GetPerformanceCounter();
    if (engine.activeSceneName() != shownScene_) awaitFirstFramePictures(engine.activeSceneName(), list, w, h);
    // A window draws frame after frame: what stays still under a moving item
    // is copied from a kept picture. Whatever made the frame dirty (a picture
    // arrived, the window was resized or uncovered, its textures lost, a
    // screenshot drawn) may have changed that picture too.
    canvas_->drawKeepingStill(list, w, h, dirty_);
    const Uint64 presentStart = SDL_GetPerformanceCounter();
    SDL_RenderPresent(renderer_);
    // What the wait for the first picture goes on: making the draw calls (text
    // rendered, pictures uploaded) or carrying them out in the present (where
    // the GL driver builds its first pipelines).
    if (!presentedOnce_) {
      presentedOnce_ = true;
      const double perMs = 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
      std::ostringstream line;
      line << std::fixed << std::setprecision(1) << "First frame: drawing "
           << static_cast<double>(presentStart - drawStart) * perMs << " ms, present "
           << static_cast<double>(SDL_GetPerformanceCounter() - presentStart) * perMs << " ms.";
      log(line.str());
    }
    // Pictures are made ahead so that a scene's first frame is complete; say
    // when one was not (the figures of a slow machine, or a scene that
    // shows what its file does not name).
    if (engine.activeSceneName() != shownScene_) {
      shownScene_ = engine.activeSceneName();
      if (const int missing = canvas_->sprites().missedSinceDraw())
        log("Scene '" + shownScene_ + "' first shown with " + std::to_string(missing) +
            " picture(s) still being rasterised; each is drawn as it arrives.");
    }
    last_ = std::move(list);
    dirty_ = false;
    drewThisFrame_ = true;
    // Pictures still being made arrive without any input: keep looking for them.
    picturesOwed_ = canvas_->sprites().missedSinceDraw() > 0;
  }

  bool presentDrew() const override { return drewThisFrame_; }
  void keepOutput() { canvas_->setOutputKept(true); }

  bool screenshot(Engine& engine, const std::filesystem::path& png, std::string* error) override {
    last_ = buildDrawList(engine);
    canvas_->noteScene(engine.activeSceneName());
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    canvas_->drawComplete(last_, w, h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
    bool ok = shot && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB888, shot->pixels, shot->pitch) == 0;
    std::error_code ec;
    if (png.has_parent_path()) std::filesystem::create_directories(png.parent_path(), ec);
    ok = ok && images().savePng(shot, png.string().c_str()) == 0;
    if (!ok && error) *error = "cannot write " + png.string() + ": " + SDL_GetError();
    if (shot) SDL_FreeSurface(shot);
    dirty_ = true;  // the back buffer now holds a frame nobody was shown
    return ok;
  }

  bool drawLog(Engine& engine, const std::filesystem::path& dir, std::string* error) override {
    SDL_Point window{};
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &window.x, &window.y);
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    last_ = buildDrawList(engine);
    canvas_->noteScene(engine.activeSceneName());
    dirty_ = true;  // the back buffer may hold a texture read back, not this frame
    return canvas_->drawAndLog(last_, window, w, h, dir, error);
  }

  float pixelsPerUnit() const override {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return Letterbox::fit(w, h).scale;
  }

  void waitForNextFrame() override {
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    const double budget = drewThisFrame_ ? kFrameSeconds : kStillFrameSeconds;
    const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - frameStart_) / freq;
    const double left = budget - elapsed;
    // With vsync the present already waited for the display.
    if (left > 0.001 && !(drewThisFrame_ && vsync_)) {
      const int ms = static_cast<int>(left * 1000.0);
      if (drewThisFrame_) SDL_Delay(static_cast<Uint32>(ms));
      else SDL_WaitEventTimeout(nullptr, ms);  // sleeps, but wakes for input
    }
    frameStart_ = SDL_GetPerformanceCounter();
  }

  double waitUntilDue(std::optional<double> dueIn) override {
    if (drewThisFrame_ || picturesOwed_ || (dueIn && *dueIn <= 0)) {
      waitForNextFrame();
      return 0;
    }
    const double rest = dueIn ? std::min(*dueIn, kLongestRestSeconds) : kLongestRestSeconds;
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    const double left = rest - static_cast<double>(SDL_GetPerformanceCounter() - frameStart_) / freq;
    // Rounded up, so the thing waited for is due when the loop wakes.
    if (left > 0) SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(left * 1000.0)));
    frameStart_ = SDL_GetPerformanceCounter();
    return rest;
  }

 private:
  void awaitFirstFramePictures(const std::string& scene, const DrawList& list, int w, int h) {
    const Uint64 start = SDL_GetPerformanceCounter();
    const int owed = canvas_->awaitPictures(list, w, h, 0);
    if (owed == 0) return;
    canvas_->awaitPictures(list, w, h, wholeFirstFrameMs_);
    std::ostringstream line;
    line << std::fixed << std::setprecision(1) << "Scene '" << escapeForLog(scene)
         << "' waited " << static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 /
                static_cast<double>(SDL_GetPerformanceFrequency())
         << " ms for " << owed << " picture(s) still being rasterised before its first frame.";
    log(line.str());
  }

  Vec2 toCanvas(int x, int y) const {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    // Window points to output pixels (high-DPI screens have more pixels than points).
    const float sx = ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f;
    const float sy = wh > 0 ? static_cast<float>(ph) / static_cast<float>(wh) : 1.0f;
    return Letterbox::fit(pw, ph).toCanvas((static_cast<float>(x) + 0.5f) * sx, (static_cast<float>(y) + 0.5f) * sy);
  }

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  bool vsync_;
  // A scene's first frame waits for pictures still being made (read from
  // the raster cache, or the last few rasterised): shown a few frames later
  // but whole, rather than at once with gaps that fill in.
  double wholeFirstFrameMs_;
  std::unique_ptr<CanvasRenderer> canvas_;  // goes before the renderer it draws with
  std::weak_ptr<UiSystem> ui_;
  DrawList last_;
  bool dirty_ = true;
  bool drewThisFrame_ = false;
  bool picturesOwed_ = false;
  bool presentedOnce_ = false;
  int fontArrivals_ = 0;
  std::string shownScene_;
  bool textInput_ = false;
  Uint64 frameStart_ = 0;
};

bool isSet(const char* variable) {
  const char* value = SDL_getenv(variable);
  return value && *value;
}

// The display the environment names, for a message: "':0' (DISPLAY)".
std::string namedDisplay() {
  std::string out;
  for (const char* variable : {"WAYLAND_DISPLAY", "DISPLAY"})
    if (isSet(variable)) out += (out.empty() ? "'" : " or '") + std::string(SDL_getenv(variable)) + "' (" + variable + ")";
  return out;
}

}  // namespace

std::unique_ptr<Display> createWindowDisplay(const DisplayOptions& options, std::string* whyNot) {
  auto fail = [whyNot](const std::string& why) -> std::unique_ptr<Display> {
    log("No window: " + why + ".");
    if (whyNot) *whyNot = why;
    return nullptr;
  };
  // On a phone the back key would otherwise close the app; the game wants it
  // as a key (SDLK_AC_BACK) to close its panels.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
#if defined(__unix__) && !defined(__ANDROID__) && !defined(__APPLE__) && !defined(__EMSCRIPTEN__)
  // A desktop without a display: said plainly, before SDL probes every driver
  // (and the Wayland library prints its own complaints).
  if (!(asked && *asked)) {
    if (!isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY"))
      return fail("there is no display (DISPLAY and WAYLAND_DISPLAY are unset); run with --headless");
    // Only the kind of display the environment names is tried.
    if (!isSet("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    else if (!isSet("DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "wayland");
  }
#endif
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    const std::string sdl = SDL_GetError();
    if (!(asked && *asked) && !namedDisplay().empty())
      return fail("the display " + namedDisplay() + " cannot be reached (" + sdl + "); run with --headless");
    return fail("SDL video failed to start (" + sdl + ")");
  }
  // Without a display SDL settles for a driver that shows nothing, and the game
  // would run unseen for ever. Asked for by name (tests), such a driver is fine.
  const char* driver = SDL_GetCurrentVideoDriver();
  for (const char* invisible : {"offscreen", "dummy", "evdev"}) {
    if (driver && SDL_strcmp(driver, invisible) == 0 && !(asked && SDL_strcasecmp(asked, invisible) == 0)) {
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      return fail(std::string("the only video driver here is '") + driver + "', which shows nothing" +
                  (namedDisplay().empty() ? std::string(" (there is no display)")
                                          : " (the display " + namedDisplay() + " cannot be reached)") +
                  "; run with --headless");
    }
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
#ifdef __EMSCRIPTEN__
  // The page's WebGL canvas: a game drawn in 2D needs no depth buffer, which
  // the browser would otherwise keep and clear with every frame it shows.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
#endif
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.windowWidth, options.windowHeight,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    const std::string sdl = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return fail(sdl);
  }
  SDL_SetWindowMinimumSize(window, 270, 480);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    const std::string sdl = SDL_GetError();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return fail("no renderer for it (" + sdl + ")");
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  const bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  int pw = 0, ph = 0;
  SDL_GetRendererOutputSize(renderer, &pw, &ph);
  log("Window " + std::to_string(options.windowWidth) + " x " + std::to_string(options.windowHeight) + " (" +
      std::to_string(pw) + " x " + std::to_string(ph) + " pixels), renderer " + (info.name ? info.name : "?") +
      (vsync ? " with vsync" : " without vsync"));
  // SDL starts with text input on; the game wants it only for a focused field.
  SDL_StopTextInput();
  auto display = std::make_unique<WindowDisplay>(window, renderer, vsync, options);
#ifdef __EMSCRIPTEN__
  // A canvas whose page asked to keep its drawing buffer shows the last frame
  // until it is drawn over: a frame then redraws only what moves, not the
  // whole screen (a full-screen copy is most of a frame's cost on a software GL).
  if (EM_ASM_INT({ return typeof GLctx !== 'undefined' && GLctx && GLctx.getContextAttributes().preserveDrawingBuffer ? 1 : 0; })) {
    display->keepOutput();
    log("The canvas keeps its frames: only what moves is redrawn.");
  }
#endif
  return display;
}

}  // namespace engine
