#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/engine.h"

namespace engine {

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
  // Writes a PNG of exactly what the player sees now.
  virtual bool screenshot(Engine& engine, const std::filesystem::path& png, std::string* error) = 0;
  // Blocks until the next frame is due (vsync, or a short sleep while the
  // screen is still) so an idle game does not keep a core busy.
  virtual void waitForNextFrame() = 0;
};

struct DisplayOptions {
  int windowWidth = 540;   // portrait, half the reference canvas
  int windowHeight = 960;
  std::filesystem::path contentDir;
  std::string title = "Runway Duel";
};

// Null (with a logged reason) when no window can be opened.
std::unique_ptr<Display> createWindowDisplay(const DisplayOptions& options);
// Off-screen at the full 1080 x 1920 reference size.
std::unique_ptr<Display> createHeadlessDisplay(const DisplayOptions& options);

}  // namespace engine
