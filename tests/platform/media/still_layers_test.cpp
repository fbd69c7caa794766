#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/log.h"
#include "platform/media/canvas_renderer.h"

namespace fs = std::filesystem;
using engine::DrawItem;
using Use = engine::StillLayers::Use;
using Plan = engine::StillLayers::Plan;

namespace {

// A menu-like screen: a background and art under a pulsing button and its
// label, a small badge among the still layers and an opaque plate above the
// button that starts out over the badge.
struct Screen {
  int pulse = 0;         // frames of the button's pulse
  float artY = 1050;     // the large art's centre
  float badgeY = 1250;   // the badge's centre
  float coverX = 200;    // the plate's centre: over the badge at first
  int width = 540, height = 960;

  engine::DrawList list() const {
    engine::DrawList l;
    l.push_back(picture({540, 960}, {1080, 1920}));
    l.push_back(picture({540, artY}, {1080, 900}));
    l.push_back(picture({200, badgeY}, {200, 200}));
    const float s = 1.0f - 0.01f * static_cast<float>(pulse);
    l.push_back(picture({540, 500}, {400 * s, 140 * s}));
    l.back().angle = 4.0f * static_cast<float>(pulse);  // turns as it pulses
    DrawItem label;
    label.kind = DrawItem::Kind::Text;
    label.center = {540, 500};
    label.size = {400 * s, 140 * s};
    label.text = "PLAY";
    label.font = "Quicksand-Bold";
    label.fontSize = 80 * s;
    label.color = {255, 255, 255, 255};
    l.push_back(label);
    DrawItem plate;
    plate.center = {coverX, 1250};
    plate.size = {300, 300};
    plate.color = {30, 140, 60, 255};
    l.push_back(plate);
    return l;
  }
  static DrawItem picture(engine::Vec2 center, engine::Vec2 size) {
    DrawItem d;
    d.center = center;
    d.size = size;
    d.color = {255, 255, 255, 255};
    d.sprite = "card";
    return d;
  }
};

// What happens before a frame is drawn.
enum class Step {
  Pulse,        // the button pulses
  PlateMoves,   // the plate above it moves off the badge, the button pulses
  BadgeMoves,   // a still item under the button moves, the button pulses
  ArtMoves,     // only the art over the background moves
  Arrived,      // a picture arrived: the same list, drawn again
  NewScene,     // the scene changed (to one that looks the same), the button pulses
  Resized,      // the output changed size, the button pulses
};

struct Frame {
  Step step;
  Plan plan;  // how the frame is drawn
};

struct Case {
  const char* name;
  std::vector<Frame> frames;
};

constexpr Plan kFull{Use::Full, 0};
Plan keep(std::size_t n) { return {Use::Keep, n}; }
Plan reuse(std::size_t n) { return {Use::Reuse, n}; }

const std::vector<Frame> kPulseStarts = {{Step::Pulse, kFull}, {Step::Pulse, kFull}, {Step::Pulse, keep(3)}};

std::vector<Frame> after(std::vector<Frame> start, std::vector<Frame> more) {
  start.insert(start.end(), more.begin(), more.end());
  return start;
}

// With the output kept between frames (as a surface is), or not.
class StillLayersDrawing : public testing::TestWithParam<std::tuple<Case, bool>> {
 protected:
  static void SetUpTestSuite() { engine::setLogToStdout(false); }

  // The output's pixels in the top-left `w` x `h` of `surface`.
  static std::vector<Uint32> pixels(SDL_Surface* surface, int w, int h) {
    std::vector<Uint32> out(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
      std::memcpy(&out[static_cast<std::size_t>(y) * w], static_cast<const Uint8*>(surface->pixels) + y * surface->pitch,
                  static_cast<std::size_t>(w) * 4);
    for (Uint32& p : out) p &= 0xffffff;
    return out;
  }
};

// Each frame of a window drawn keeping its still layers is planned as the
// case says, and is, pixel for pixel, the frame drawn whole; also where only
// the part that moves and moved is redrawn over the frame before.
TEST_P(StillLayersDrawing, RedrawsWhatChangedAndDrawsTheSamePixels) {
  const auto& [c, kept] = GetParam();
  // Larger than any output the case uses: a smaller output is its top-left
  // part. The frames are drawn whole on a second renderer alike: pictures
  // come at sizes that depend on what was drawn before.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 600, 1000, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Surface* wholeSurface = SDL_CreateRGBSurfaceWithFormat(0, 600, 1000, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  SDL_Renderer* wholeRenderer = SDL_CreateSoftwareRenderer(wholeSurface);
  {
    const fs::path art = fs::path(RUNWAY_TEST_FIXTURES) / "render" / "art";
    const fs::path fonts = fs::path(RUNWAY_TEST_CONTENT) / "fonts";
    engine::CanvasRenderer canvas(renderer, art, fonts, {0, 0, 0, 255});
    engine::CanvasRenderer whole(wholeRenderer, art, fonts, {0, 0, 0, 255});
    canvas.setOutputKept(kept);
    canvas.noteScene("Menu");
    whole.noteScene("Menu");
    Screen screen;
    for (std::size_t i = 0; i < c.frames.size(); ++i) {
      const Frame& f = c.frames[i];
      bool invalidate = false;
      switch (f.step) {
        case Step::Pulse: break;
        case Step::PlateMoves: screen.coverX += 90; break;
        case Step::BadgeMoves: screen.badgeY += 7; break;
        case Step::ArtMoves: screen.artY += 5; break;
        case Step::Arrived: invalidate = true; break;
        case Step::NewScene:
          canvas.noteScene("Other");
          whole.noteScene("Other");
          break;
        case Step::Resized: screen.width = 500, screen.height = 900; break;
      }
      if (f.step != Step::Arrived && f.step != Step::ArtMoves) ++screen.pulse;
      const engine::DrawList list = screen.list();
      canvas.drawKeepingStill(list, screen.width, screen.height, invalidate);
      EXPECT_EQ(canvas.lastStillPlan(), f.plan)
          << "frame " << i << ": drawn as " << static_cast<int>(canvas.lastStillPlan().use) << " under "
          << canvas.lastStillPlan().under;
      const std::vector<Uint32> got = pixels(surface, screen.width, screen.height);
      whole.draw(list, screen.width, screen.height);
      const std::vector<Uint32> want = pixels(wholeSurface, screen.width, screen.height);
      std::size_t differ = 0;
      for (std::size_t p = 0; p < got.size(); ++p) differ += got[p] != want[p];
      EXPECT_EQ(differ, 0u) << "frame " << i << ": pixels unlike the frame drawn whole";
    }
  }
  SDL_DestroyRenderer(wholeRenderer);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(wholeSurface);
  SDL_FreeSurface(surface);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StillLayersDrawing,
    testing::Combine(testing::Values(
        // Kept once the first items have stayed for three frames, then copied.
        Case{"AMovingButtonKeepsWhatLiesUnderIt", after(kPulseStarts, {{Step::Pulse, reuse(3)}, {Step::Pulse, reuse(3)}})},
        // The plate above the button is drawn every frame, and the badge it
        // covered (left out of a whole frame) is in the kept picture.
        Case{"AnObjectAboveTheMovingOneIsDrawnOverIt",
             after(kPulseStarts, {{Step::PlateMoves, reuse(3)}, {Step::PlateMoves, reuse(3)}})},
        // A still item starts to move: kept again from under it.
        Case{"AnObjectUnderTheMovingOneMoves",
             after(kPulseStarts, {{Step::BadgeMoves, keep(2)}, {Step::BadgeMoves, reuse(2)}})},
        // Only the background under what moves: a copy would cost what it saves.
        Case{"TooLittleUnderWhatMoves",
             {{Step::ArtMoves, kFull}, {Step::ArtMoves, kFull}, {Step::ArtMoves, kFull}, {Step::ArtMoves, kFull}}},
        // Drawn whole, and kept again only once frames come without one.
        Case{"APictureArrives", after(kPulseStarts, {{Step::Arrived, kFull},
                                                     {Step::Pulse, kFull},
                                                     {Step::Pulse, keep(3)},
                                                     {Step::Pulse, reuse(3)}})},
        // The same items, but another scene's: drawn afresh.
        Case{"TheSceneChanges",
             after(kPulseStarts, {{Step::NewScene, kFull}, {Step::Pulse, kFull}, {Step::Pulse, keep(3)}})},
        Case{"TheOutputIsResized",
             after(kPulseStarts, {{Step::Resized, kFull}, {Step::Pulse, kFull}, {Step::Pulse, keep(3)}})}),
                     testing::Bool()),
    [](const testing::TestParamInfo<std::tuple<Case, bool>>& p) {
      return std::string(std::get<0>(p.param).name) + (std::get<1>(p.param) ? "_OutputKept" : "");
    });

}  // namespace
