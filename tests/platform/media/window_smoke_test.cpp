#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "platform/services/temp_folder.h"

namespace {

bool have(const char* tool) { return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0; }

std::string readText(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The real game in a real window on a virtual X server: it opens its
// window, shows the splash and moves on to the main menu by itself (started
// at the splash: on a fresh data folder the consent dialog would wait for a tap). This
// runs in real time (a few seconds) because a window does; it is the only
// test that does.
TEST(WindowSmoke, OpensAWindowShowsTheSplashAndReachesTheMainMenu) {
  if (!have("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
  engine::testkit::TempFolder data;
  const bool canShoot = have("import");
  const std::string shot = (data / "screen.png").string();
  std::ostringstream cmd;
  // Under the sanitizer build the X, D-Bus and GL driver libraries leave
  // small allocations behind at exit that are not ours to free; leak checks
  // stay on for every headless run.
  // The game runs in real time, so the script waits for the menu to be shown
  // (a slow machine or the sanitizer build just takes longer), then closes the
  // window as a player would; SDL turns the TERM signal into a quit event.
  const std::string dir = data.path().string();
  cmd << "env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 720x1280x24' sh -c '\"" << RUNWAY_BINARY
      << "\" --data-dir \"" << dir << "\" --fresh-data --config \"" RUNWAY_TEST_FIXTURES
      << "/promo/loopback_closed_port.json\" --scene Splash --quit-after 120 & game=$!; i=0; "
      << "while [ $i -lt 240 ] && ! grep -q \"Showing scene .MyMainMenu.\" \"" << dir << "/runway.log\" 2>/dev/null; "
      << "do sleep 0.25; i=$((i+1)); done; sleep 1; "
      << (canShoot ? "import -window root \"" + shot + "\"; " : std::string()) << "kill -TERM $game; wait $game' >/dev/null 2>&1";
  EXPECT_EQ(std::system(cmd.str().c_str()), 0) << cmd.str();

  const std::string log = readText(data / "runway.log");
  EXPECT_NE(log.find("Window 540 x 960"), std::string::npos) << log;
  EXPECT_NE(log.find("Showing scene 'Splash'"), std::string::npos) << log;
  EXPECT_NE(log.find("Showing scene 'MyMainMenu'"), std::string::npos) << log;
  if (!canShoot) GTEST_SKIP() << "imagemagick's import is not installed: no screenshot of the window";

  // The X screen shows the drawn menu, not an empty window: many colours in
  // the window (centred on the 720 x 1280 screen).
  SDL_Surface* loaded = IMG_Load(shot.c_str());
  ASSERT_TRUE(loaded) << shot;
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
  SDL_FreeSurface(loaded);
  ASSERT_TRUE(rgb);
  std::set<Uint32> colours;
  for (int y = 160 + 20; y < 160 + 940; y += 7)
    for (int x = 90 + 20; x < 90 + 520; x += 7)
      colours.insert(reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(rgb->pixels) + y * rgb->pitch)[x] & 0xffffff);
  SDL_FreeSurface(rgb);
  EXPECT_GT(colours.size(), 200u);
}

}  // namespace
