// The window benchmark compares the game with a bare SDL program replaying a
// frame the game logged: the comparison is fair only if the replay draws
// exactly what the game drew.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

int run(const std::string& cmd) {
  const int status = std::system(("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60 " + cmd).c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Pixels of two same-sized pictures that differ in any channel by more than `tolerance`.
long differing(SDL_Surface* a, SDL_Surface* b, int tolerance) {
  long n = 0;
  for (int y = 0; y < a->h; ++y)
    for (int x = 0; x < a->w; ++x) {
      Uint32 pa = 0, pb = 0;
      std::memcpy(&pa, static_cast<Uint8*>(a->pixels) + y * a->pitch + x * 4, 4);
      std::memcpy(&pb, static_cast<Uint8*>(b->pixels) + y * b->pitch + x * 4, 4);
      for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>((pa >> shift) & 0xff) - static_cast<int>((pb >> shift) & 0xff)) > tolerance) {
          ++n;
          break;
        }
    }
  return n;
}

// The splash has what a frame can hold: pictures scaled and turned, a partly
// filled bar, texts with outlines, tints and alpha. Logged from the headless
// surface and from a window (SDL's dummy video driver, asked for by name).
class BareReplay : public testing::TestWithParam<const char*> {};

TEST_P(BareReplay, DrawsTheLoggedFramePixelForPixel) {
  const fs::path dir = fs::temp_directory_path() / ("runway_bare_replay-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "s.rws") << "wait 1.5\ndrawlog " << (dir / "log").string() << "\nshot "
                               << (dir / "game.png").string() << "\n";
  ASSERT_EQ(run(std::string(RUNWAY_BINARY) + " " + GetParam() + " --content " RUNWAY_TEST_CONTENT
                " --scene Splash --data-dir " + (dir / "data").string() + " --fresh-data --script " +
                (dir / "s.rws").string() + " >/dev/null"),
            0);
  std::ifstream log(dir / "log" / "draws.txt");
  std::string header;
  std::getline(log, header);
  EXPECT_EQ(header, "runway-draw-log 2");
  ASSERT_EQ(run(std::string(RUNWAY_BARE_REPLAY) + " --shot " + (dir / "bare.png").string() + " " +
                (dir / "log").string() + " 1 0 >/dev/null"),
            0);

  SDL_Surface* game = IMG_Load((dir / "game.png").string().c_str());
  SDL_Surface* bare = IMG_Load((dir / "bare.png").string().c_str());
  ASSERT_TRUE(game && bare) << IMG_GetError();
  SDL_Surface* g = SDL_ConvertSurfaceFormat(game, SDL_PIXELFORMAT_RGB888, 0);
  SDL_Surface* b = SDL_ConvertSurfaceFormat(bare, SDL_PIXELFORMAT_RGB888, 0);
  ASSERT_EQ(g->w, b->w);
  ASSERT_EQ(g->h, b->h);
  EXPECT_EQ(differing(g, b, 0), 0) << "of " << g->w * g->h << " pixels";
  for (SDL_Surface* s : {game, bare, g, b}) SDL_FreeSurface(s);
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(From, BareReplay, testing::Values("--headless", "--window"),
                         [](const testing::TestParamInfo<const char*>& p) { return std::string(p.param + 2); });

// A copy without a texture is a plain rectangle the game filled: the replay
// fills it the same way, blended, within its clip.
TEST(BareReplayLog, FillsThePlainRectanglesOfTheLog) {
  const fs::path dir = fs::temp_directory_path() / ("runway_bare_replay_fill-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "draws.txt") << "runway-draw-log 2\nwindow 40 40\noutput 40 40\nbackground 0 0 0\ntextures 0\n"
                                      "copies 2\n"
                                      "copy -1 0 0 0 0 4 4 20 10 0 0 0 0 0 200 40 60 255 0 0 40 40\n"
                                      "copy -1 0 0 0 0 10 0 30 40 0 0 0 0 0 0 0 255 128 0 0 12 40\n";
  ASSERT_EQ(run(std::string(RUNWAY_BARE_REPLAY) + " --shot " + (dir / "bare.png").string() + " " + dir.string() +
                " 1 0 >/dev/null"),
            0);
  SDL_Surface* loaded = IMG_Load((dir / "bare.png").string().c_str());
  ASSERT_TRUE(loaded) << IMG_GetError();
  SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
  auto at = [shot](int x, int y) {
    Uint32 p = 0;
    std::memcpy(&p, static_cast<Uint8*>(shot->pixels) + y * shot->pitch + x * 4, 4);
    return p & 0xffffff;
  };
  EXPECT_EQ(at(5, 5), 0xc8283cu);   // the first rectangle
  EXPECT_EQ(at(3, 5), 0u);          // left of it
  EXPECT_EQ(at(5, 14), 0u);         // below it
  EXPECT_NE(at(11, 20), 0u);        // the second, half over the background, inside its clip
  EXPECT_EQ(at(11, 20) & 0xffff00, 0u);
  EXPECT_EQ(at(20, 20), 0u);        // the second, past its clip
  EXPECT_NE(at(11, 5), at(5, 5));   // blended over the first
  SDL_FreeSurface(loaded);
  SDL_FreeSurface(shot);
  fs::remove_all(dir);
}

// A log that ends early is refused with a reason, not replayed in part.
TEST(BareReplayLog, RefusesAShortLog) {
  const fs::path dir = fs::temp_directory_path() / ("runway_bare_replay_short-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "draws.txt") << "runway-draw-log 2\nwindow 10 10\noutput 10 10\nbackground 0 0 0\ntextures 2\n";
  EXPECT_EQ(run(std::string(RUNWAY_BARE_REPLAY) + " " + dir.string() + " 1 0 2>/dev/null"), 2);
  fs::remove_all(dir);
}

}  // namespace
