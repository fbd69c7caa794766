#include "app/app.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/frame_log.h"
#include "app/hooks.h"
#include "app/options.h"
#include "app/script.h"
#include "game/settings/player_settings.h"
#include "platform/core/engine.h"
#include "platform/core/frame_loop.h"
#include "platform/core/log.h"
#include "platform/core/service_locator.h"
#include "platform/core/threads.h"
#include "platform/data/json_text.h"
#include "platform/data/scene_loader.h"
#include "platform/media/audio.h"
#include "platform/media/canvas_renderer.h"
#include "platform/media/display.h"
#include "platform/media/picture_writer.h"
#include "platform/media/scene_pictures.h"
#include "platform/services/background_writer.h"
#include "platform/services/config.h"
#include "platform/services/data_sync.h"
#include "platform/services/haptics.h"
#include "platform/services/http.h"
#include "platform/services/random.h"
#include "platform/services/storage.h"
#include "platform/services/url_opener.h"
#include "platform/sim/ad_screen.h"
#include "platform/sim/simulated_ads.h"
#include "platform/ui/scene_error_screen.h"

namespace runway {
namespace {

namespace fs = std::filesystem;
constexpr double kFixedStep = 1.0 / 60.0;
constexpr const char* kRasterCacheFolder = "raster-cache";
// Content the game cannot use, as for a command line it cannot use.
constexpr int kExitBrokenContent = 2;

// A folder opens as a stream and reads as nothing: only a regular file counts.
std::optional<std::string> readFile(const fs::path& p, std::string& why) {
  std::error_code ec;
  if (!fs::is_regular_file(p, ec)) {
    why = fs::exists(p, ec) ? "it is not a regular file" : "there is no such file";
    return std::nullopt;
  }
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  if (!in) {
    why = "reading it failed";
    return std::nullopt;
  }
  return ss.str();
}

// The script, read and checked before the run touches anything; nullopt
// (with the reason on standard error) when it cannot be played.
std::optional<Script> readScript(const fs::path& file) {
  std::string why;
  std::optional<std::string> source = readFile(file, why);
  if (!source) {
    std::cerr << "runway: cannot read the script " << file.string() << ": " << why << "\n";
    return std::nullopt;
  }
  std::string error;
  std::optional<Script> script = Script::parse(*source, file.string(), error);
  if (!script) std::cerr << error << "\n";
  return script;
}

// Plays the script, one frame of `frame` at a time; 0 passed, 1 failed, 2 malformed.
int runScript(engine::Engine& engine, const Script& script, DriverHooks& hooks, const std::function<void()>& frame) {
  ScriptRunner runner(engine, hooks, frame, kFixedStep);
  ScriptResult result = runner.run(script);
  if (result == ScriptResult::Passed) engine::log("Script finished: " + script.name);
  return static_cast<int>(result);
}

int runHeadless(engine::Engine& engine, const Options& opt, const std::optional<Script>& script, DriverHooks& hooks,
                engine::Display* display, FrameLog& frames) {
  auto frame = [&engine, display, &frames]() {
    frames.begin();
    // Scripted keys wait in SDL's queue, as a window's would; the headless
    // surface itself is drawn only when a shot asks for it.
    if (display) display->pumpEvents();
    engine.frame(kFixedStep);
    frames.updated();
    frames.drawn(engine.activeSceneName(), false);
  };
  if (!script) {
    for (double t = 0; t < opt.seconds && !engine.quitRequested(); t += kFixedStep) frame();
    return 0;
  }
  return runScript(engine, *script, hooks, frame);
}

// A script in a window: the fixed step of a headless run, but every frame is
// drawn, shown and paced as a player's would be, so what the window costs can
// be measured (`framecpu`) and logged for a bare program (`drawlog`).
int runWindowedScript(engine::Engine& engine, engine::Display& display, const Script& script, DriverHooks& hooks,
                      FrameLog& frames) {
  bool closedLogged = false;
  auto frame = [&]() {
    frames.begin();
    if (!display.pumpEvents() && !closedLogged) {
      closedLogged = true;
      engine::log("The window was closed; the script plays on to its end.");
    }
    engine.frame(kFixedStep);
    frames.updated();
    display.present(engine);
    frames.drawn(engine.activeSceneName(), display.presentDrew());
    display.waitForNextFrame();
  };
  return runScript(engine, script, hooks, frame);
}

// The log line of what --fresh-data left in the data folder, as someone's own.
std::string leftByFreshData(const std::vector<std::string>& names) {
  constexpr std::size_t kNamed = 10;
  std::string line = "--fresh-data removed only the game's own files; it left " + std::to_string(names.size()) +
                     " entr" + (names.size() == 1 ? "y" : "ies") + " that are not the game's: ";
  for (std::size_t i = 0; i < names.size() && i < kNamed; ++i)
    line += (i ? ", '" : "'") + engine::escapeForLog(names[i]) + "'";
  if (names.size() > kNamed) line += " and " + std::to_string(names.size() - kNamed) + " more";
  return line + ".";
}

// A scene built ahead of its load, to find its pictures; the load then takes
// it instead of building the scene a second time.
struct PreparedScene {
  std::string name;
  std::unique_ptr<engine::Object> tree;
};

// Builds `scene` aside (not shown, nothing awoken), asks for the pictures it
// will draw at the size they will be drawn at, and keeps the tree for the
// load. A scene that cannot be built is left to its load to report.
void preloadScene(const engine::SceneLoader& loader, engine::SpriteCache& sprites, PreparedScene& prepared,
                  const std::string& scene, float pixelsPerUnit) {
  const auto started = std::chrono::steady_clock::now();
  prepared.tree.reset();
  try {
    prepared.tree = loader.buildScene(scene);
  } catch (const std::exception&) {
    return;
  }
  if (!prepared.tree) return;
  prepared.name = scene;
  const std::vector<engine::PictureUse> uses = engine::scenePictures(*prepared.tree);
  engine::prefetchPictures(sprites, uses, pixelsPerUnit);
  std::ostringstream line;
  line << "Pictures of '" << scene << "': " << uses.size() << " asked for ahead ("
       << std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count()
       << " ms on the main thread, the scene's build included)";
  engine::log(line.str());
}

// Sleeps until the next frame has something to do: at the display's rate
// while anything moves, else until input, a post from another thread, or
// the engine's next wait or delayed call. Returns the seconds it meant to rest.
double waitForWhatIsDue(engine::Engine& engine, engine::Display& display) {
  return display.waitUntilDue(display.presentDrew() ? std::optional<double>(0.0) : engine.secondsUntilDue());
}

int runWindowed(engine::Engine& engine, engine::Display& display, double quitAfter, FrameLog& frames) {
  using Clock = std::chrono::steady_clock;
  const auto started = Clock::now();
  // SDL keeps the screen awake by default; the game asks for it explicitly.
  SDL_EnableScreenSaver();
  // Work posted from other threads (the ad networks) wakes a resting loop.
  engine.mainLoop().setWakeup([] {
    SDL_Event wake{};
    wake.type = SDL_USEREVENT;
    SDL_PushEvent(&wake);
  });
  struct ClearWakeup {
    engine::Engine& engine;
    ~ClearWakeup() { engine.mainLoop().setWakeup(nullptr); }
  } clearWakeup{engine};
  // How long the last wait rested on purpose: time that passed, not a stall.
  double rested = 0;
  // The loop's own state is held by the frame itself: in the browser this
  // function's locals are gone once the loop is handed over.
  auto frame = [&engine, &display, &frames, &rested, quitAfter, started, last = started, screenSaverOff = false,
                shownScene = std::string()]() mutable {
    frames.begin();
    if (!display.pumpEvents() || engine.quitRequested()) return false;
    auto now = Clock::now();
    double dt = std::chrono::duration<double>(now - last).count();
    last = now;
    // A long stall (window dragged, machine asleep) must not fast-forward the
    // game; a rest the loop chose is time that passed.
    dt = std::min(dt, 0.1 + rested);
    engine.frame(dt);
    frames.updated();
    if (engine.keepScreenAwake() != screenSaverOff) {
      screenSaverOff = engine.keepScreenAwake();
      if (screenSaverOff) SDL_DisableScreenSaver();
      else SDL_EnableScreenSaver();
    }
    display.present(engine);
    frames.drawn(engine.activeSceneName(), display.presentDrew());
    if (engine.activeSceneName() != shownScene) {
      shownScene = engine.activeSceneName();
      engine::log("Showing scene '" + shownScene + "'");
    }
    if (quitAfter > 0 && std::chrono::duration<double>(Clock::now() - started).count() >= quitAfter) {
      std::ostringstream line;
      line << "Quitting after " << quitAfter << " s, as asked.";
      engine::log(line.str());
      return false;
    }
    return true;
  };
  engine::runFrameLoop(frame, [&engine, &display, &rested] { rested = waitForWhatIsDue(engine, display); });
  return 0;
}

}  // namespace

namespace {

int run(int argc, char** argv) {
  std::string error;
  std::optional<Options> parsed = parseOptions(argc, argv, error);
  if (!parsed) {
    std::cerr << "runway: " << error << "\n\n" << usageText();
    return 2;
  }
  const Options& opt = *parsed;
  if (opt.help) {
    std::cout << usageText();
    return 0;
  }

  // Everything that can refuse the run is checked before it changes a file:
  // a bad script or config stops a run that has emptied, made or written nothing.
  std::optional<Script> script;
  if (!opt.script.empty() && !(script = readScript(opt.script))) return 2;
  if (!opt.configFile.empty() && !engine::config().loadFile(opt.configFile, error)) {
    std::cerr << "runway: " << error << "\n";
    return 2;
  }
  const fs::path content = opt.contentDir.empty() ? findContentDir(argv[0]) : opt.contentDir;
  if (content.empty() || !fs::exists(content / "scenes" / "index.json")) {
    std::cerr << "runway: no game content found" << (content.empty() ? "" : " at " + content.string())
              << "; pass --content DIR\n";
    return 2;
  }
  engine::SceneLoader loader(content);
  std::vector<std::string> sceneList;
  std::string first, home;
  try {
    sceneList = loader.readSceneList();
    first = opt.scene.empty() ? loader.readFirstScene() : opt.scene;
    home = loader.readHomeScene();
  } catch (const std::exception& e) {
    std::cerr << "runway: the scene list " << (content / "scenes" / "index.json").string()
              << " cannot be used: " << e.what() << "\n";
    return 2;
  }
  registerAllComponents();
  // Every subsystem has declared its keys by now: a key nobody reads is a mistake worth stopping for.
  if (!engine::config().check(error)) {
    std::cerr << "runway: " << error << "\n";
    return 2;
  }

  std::vector<std::string> notTheGames;
  if (!opt.dataDir.empty()) {
    engine::setDataDir(opt.dataDir);  // made absolute here, once
    if (opt.freshData && !engine::emptyDataFolder(engine::dataDir(), &error, &notTheGames)) {
      std::cerr << "runway: --fresh-data: " << error << "\n";
      return 2;
    }
  }
  if (!engine::makeDataFolder(engine::dataDir(), &error)) {
    std::cerr << "runway: " << error << "\n";
    return 2;
  }
  engine::setLogFile(engine::dataDir() / "runway.log");
  engine::log("Runway Duel starting; data folder " + engine::escapeForLog(engine::dataDir().string()));
  if (!notTheGames.empty()) engine::log(leftByFreshData(notTheGames));
  if (std::size_t swept = engine::sweepStaleTempFiles(engine::dataDir()))
    engine::log("Removed " + std::to_string(swept) + " temporary file(s) left by saves that were cut short.");

  // In a window the syncs to disk of saves, the lookbook, preferences and
  // shared pictures run beside the frames instead of holding one up; headless
  // runs write each before it returns. Leaving this function writes what waits.
  if (!opt.headless && engine::kHasThreads) engine::dataWriter().setBackground(true);
  struct WriteLastFiles {
    ~WriteLastFiles() { engine::dataWriter().setBackground(false); }
  } writeLastFiles;

  engine::random().seed(opt.seed ? *opt.seed
                                 : static_cast<std::uint64_t>(
                                       std::chrono::system_clock::now().time_since_epoch().count()));

  engine::Engine engine;
  // The ad networks run on threads of their own; headless, those threads keep
  // step with the fixed clock so a seed and a script replay exactly. They
  // stop before the engine whose main loop they report to.
  // A script in a window keeps the same lock-step, so it replays as it does headless.
  const bool scripted = script.has_value();
  // Without threads the workers run inside the frames, in lock-step with the frames' own clock.
  const engine::Pacing pacing =
      opt.headless || scripted || !engine::kHasThreads ? engine::Pacing::Lockstep : engine::Pacing::RealTime;
  engine::setDefaultPacing(pacing);
  engine::AdScreen::setEndsByItself(opt.headless || scripted);
  const std::uint64_t adSeed = opt.seed ? *opt.seed : 0x5EEDull;
  engine::setDirectAds(std::make_unique<engine::SimulatedDirectNetwork>(pacing, adSeed, engine.mainLoop()));
  engine::setMediationAds(std::make_unique<engine::SimulatedMediationNetwork>(pacing, adSeed, engine.mainLoop()));
  // Downloads run on a thread of their own too, in the same lock-step when headless.
  engine::setHttp(std::make_unique<engine::Http>(engine.mainLoop(), pacing));
  struct StopAdNetworks {
    ~StopAdNetworks() {
      engine::setDirectAds(nullptr);
      engine::setMediationAds(nullptr);
      engine::setHttp(nullptr);
    }
  } stopAdNetworks;
  engine::driveLockstepWorkers(engine);
  engine::bindAudioPause(engine);  // an ad or dialog holding the pause silences the game too
  engine.setSceneList(std::move(sceneList));
  engine.setSceneSource(loader.source());
  // A scene that cannot be opened during the game leaves the player a notice
  // and a way back instead of a screen that never moves on.
  engine::SceneErrorScreen::install(engine, home, kExitBrokenContent);

  engine::DisplayOptions dopt;
  dopt.contentDir = content;
  // Rasters kept on disk make the second start and the second visit of a
  // scene cheap. In a window they are made on threads of their own, so no
  // frame waits for one; headless, each is made when first drawn, so every
  // run draws the same frames.
  engine::SpriteCacheOptions sopt;
  sopt.threads = opt.headless ? 0 : engine::Rasterizer::defaultThreads();
  sopt.diskCache = engine::rasterCacheFolder(engine::dataDir() / kRasterCacheFolder);
  dopt.sprites = std::make_shared<engine::SpriteCache>(nullptr, content / "art", sopt);
  // In a window, scenes are built ahead of their load and their pictures made
  // meanwhile: the first scene's while the window opens (at the size a window
  // of the size asked for shows them), each next one's while its loading bar
  // fills. Headless runs build and draw each scene when it loads.
  auto prepared = std::make_shared<PreparedScene>();
  if (!opt.headless) {
    engine.setSceneSource([source = loader.source(), prepared](const std::string& name) {
      if (prepared->tree && prepared->name == name) return std::move(prepared->tree);
      prepared->tree.reset();
      return source(name);
    });
    preloadScene(loader, *dopt.sprites, *prepared, first,
                 engine::Letterbox::fit(dopt.windowWidth, dopt.windowHeight).scale);
  }
  std::string noWindow;
  std::unique_ptr<engine::Display> display =
      opt.headless ? engine::createHeadlessDisplay(dopt) : engine::createWindowDisplay(dopt, &noWindow);
  if (!opt.headless && !display) {
    std::cerr << "runway: no window could be opened: " << noWindow << "\n";
    return 3;
  }
  // Headless runs never open an audio device; a window falls back to silence
  // by itself when no device opens. Only once the window is there: a run
  // without a display stops with that, not with the sound device's complaints.
  engine::initAudio(opt.headless ? engine::AudioBackend::Null : engine::AudioBackend::Sdl, content);
  // Before the first scene plays a note: a player who turned the music off never hears it start.
  player_settings::ApplyStored();
  // Only a player holding a device feels a buzz; headless runs keep the silent default.
  if (!opt.headless) engine::Locator::provide<engine::Haptics>(engine::makeSdlHaptics());
  // Shared looks are drawn off-screen with the screen's drawing code, window or not.
  engine::Locator::provide(std::make_unique<engine::PictureWriter>(content, dopt.background));
  struct DropPictureWriter {
    ~DropPictureWriter() { engine::Locator::provide<engine::PictureWriter>(nullptr); }
  } dropPictureWriter;
  if (!opt.headless) {
    engine.setScenePreloader(
        [&loader, sprites = dopt.sprites, prepared, shown = display.get()](const std::string& scene) {
          preloadScene(loader, *sprites, *prepared, scene, shown->pixelsPerUnit());
        });
  }
  // Only a player at a window gets a browser; headless and scripted runs log the address.
  if (!opt.headless && !scripted) engine::setUrlOpener(std::make_unique<engine::SystemUrlOpener>());

  DriverHooks hooks;
  installUiHooks(hooks, display.get());
  installGameHooks(hooks);

  if (!engine.loadSceneNow(first)) {
    // Nothing is on the screen to show a notice over: say what is wrong and stop.
    std::string why = "it is not in the scene list " + (content / "scenes" / "index.json").string();
    if (engine.buildIndexOf(first) >= 0) {
      try {
        loader.buildScene(first);
        why = "see the log";
      } catch (const std::exception& e) {
        why = e.what();
      }
    }
    std::cerr << "runway: the first scene '" << first << "' could not be loaded: " << why << "\n";
    return kExitBrokenContent;
  }
  // Opened (and emptied) only now that nothing can stop the run before its first frame.
  FrameLog frames;
  if (!opt.frameLog.empty() && !frames.open(opt.frameLog, error)) {
    std::cerr << "runway: --frame-log: " << error << "\n";
    return 2;
  }
  int code = opt.headless ? runHeadless(engine, opt, script, hooks, display.get(), frames)
             : scripted   ? runWindowedScript(engine, *display, *script, hooks, frames)
                          : runWindowed(engine, *display, opt.quitAfter, frames);
  // The game closed itself (a scene it could not open): its code, unless a script failed first.
  if (std::optional<int> quit = engine.quitRequested(); quit && code == 0) code = *quit;
  engine::shutdownAudio();
  if (engine::RasterDiskCache* disk = dopt.sprites->rasterizer().diskCache())
    engine::log("Pictures this run: " + std::to_string(dopt.sprites->rasterizer().rasterisations()) +
                " rasterised, " + std::to_string(disk->hits()) + " read from the raster cache");
  return code;
}

}  // namespace

int runApp(int argc, char** argv) {
  // In the browser the frame loop leaves run() for good, its locals kept where
  // they are on the stack; a try here would free them as the loop is handed over.
  if constexpr (!engine::kFrameLoopReturns) return run(argc, argv);
  // The last guard: an error no layer below handled ends the run with its
  // message and a failure code instead of an abort.
  try {
    return run(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "runway: stopped by an error nothing handled: " << e.what() << "\n";
    engine::log(std::string("Stopped by an error nothing handled: ") + e.what());
    return 70;
  }
}

}  // namespace runway
