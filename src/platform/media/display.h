#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/media/sprite_cache.h"

namespace engine {

class FontCache;

// Where frames go: a real SDL window, or an off-screen software surface for
// headless runs. Both draw the same canvas with the same code.
class Display {
 public:
  virtual ~Display() = default;
  // Handles pending window and input events (pointer, text); false once the
  // player has closed the window.
  virtual bool pumpEvents() = 0;
  // Draws the live tree if anything visible changed since the last frame.
  virtual void present(Engine& engine) = 0;
  // Whether the last present() drew a new picture (a frame log tells the
  // frames a player saw change from the still ones).
  virtual bool presentDrew() const = 0;
  // Writes a PNG of exactly what the player sees now.
  virtual bool screenshot(Engine& engine, const std::filesystem::path& png, std::string* error) = 0;
  // Draws the live tree and writes that frame's texture copies and textures
  // into the folder `dir` (see writeDrawLog), for a bare SDL program to replay.
  virtual bool drawLog(Engine& engine, const std::filesystem::path& dir, std::string* error) = 0;
  // Blocks until the next frame is due (vsync, or a short sleep while the
  // screen is still) so an idle game does not keep a core busy.
  virtual void waitForNextFrame() = 0;
  // The real-time loop's wait: after a frame that drew, or with something
  // due at once (`dueIn` 0), as waitForNextFrame; otherwise sleeps until
  // `dueIn` real seconds have passed (none: nothing is due) or input or a
  // wake() comes. Returns the seconds it meant to sleep, so the loop can tell
  // a planned rest from a stall.
  virtual double waitUntilDue(std::optional<double> dueIn) {
    (void)dueIn;
    waitForNextFrame();
    return 0;
  }
  // Output pixels per canvas unit, as the canvas is letterboxed now.
  virtual float pixelsPerUnit() const = 0;
};

struct DisplayOptions {
  int windowWidth = 540;   // portrait, half the reference canvas
  int windowHeight = 960;
  std::filesystem::path contentDir;   // sprites come from contentDir/art
  std::filesystem::path fontDir;      // empty: contentDir/fonts
  std::string title = "Runway Duel";
  Color background{27, 14, 34, 255};  // the letterbox bars and anything the scene leaves uncovered
  // Pictures rasterised before the display opened, and how it rasterises
  // more; null: a cache of its own that rasterises each picture when drawn.
  std::shared_ptr<SpriteCache> sprites;
  // Fonts opened, and letters drawn, before the display opened; null: its own.
  std::shared_ptr<FontCache> fonts;
  // A window's first frame of a scene waits this long at most for pictures
  // still being rasterised, so it is shown whole when they are nearly there.
  double wholeFirstFrameMs = 100;
};

// A resizable, high-DPI aware portrait window showing the canvas letterboxed,
// drawn with an accelerated renderer and vsync where there is one (else
// SDL's software renderer). Null when no window can be opened, with the reason
// logged and in *whyNot ("there is no display: DISPLAY and WAYLAND_DISPLAY are
// unset", "the display ':99' (DISPLAY) cannot be reached"). Installs the engine's UI system (Engine::current()) and feeds it
// mouse, touch (SDL turns touches into the same pointer) and keyboard input;
// the platform's text input is on only while an input field has the focus.
std::unique_ptr<Display> createWindowDisplay(const DisplayOptions& options, std::string* whyNot = nullptr);
// Off-screen at the full 1080 x 1920 reference size, on SDL's software
// renderer, with the same drawing code. Installs the UI system as well.
std::unique_ptr<Display> createHeadlessDisplay(const DisplayOptions& options);

}  // namespace engine
