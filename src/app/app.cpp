#include "app/app.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iomanip>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/allocator.h"
#include "app/frame_log.h"
#include "app/hooks.h"
#include "app/options.h"
#include "app/script.h"
#include "app/start_steps.h"
#include "platform/core/engine.h"
#include "platform/core/frame_loop.h"
#include "platform/core/log.h"
#include "platform/core/page_marks.h"
#include "platform/core/threads.h"
#include "platform/data/scene_loader.h"
#include "platform/media/display.h"
#include "platform/services/config.h"

namespace runway {
namespace {

namespace fs = std::filesystem;
constexpr double kFixedStep = 1.0 / 60.0;

// The script and the scripts it includes, read and checked before the run
// touches anything; nullopt (with the reason on standard error) when it cannot be played.
std::optional<Script> readScript(const fs::path& file, const ScriptArgs& args) {
  std::string error;
  std::optional<Script> script = Script::load(file, args, error);
  if (!script) std::cerr << "runway: " << error << "\n";
  return script;
}

// How long each start step took, for the log of a window's run (and the start-up benchmark).
class StepTimes {
 public:
  void mark(const char* step) {
    const auto now = std::chrono::steady_clock::now();
    line_ << (line_.tellp() > 0 ? ", " : "Start-up steps: ") << step << " " << std::fixed << std::setprecision(1)
          << std::chrono::duration<double, std::milli>(now - last_).count() << " ms";
    last_ = now;
    engine::markPageStage(step);
  }
  std::string line() const { return line_.str() + "."; }

 private:
  std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
  std::ostringstream line_;
};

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
  // The loop's own state is held by the frame itself: in the browser this
  // function's locals are gone once the loop is handed over.
  auto rested = std::make_shared<double>(0);
  auto frame = [&engine, &display, &frames, rested, quitAfter, started, last = started, screenSaverOff = false,
                shownScene = std::string()]() mutable {
    frames.begin();
    if (!display.pumpEvents() || engine.quitRequested()) return false;
    auto now = Clock::now();
    double dt = std::chrono::duration<double>(now - last).count();
    last = now;
    // A long stall (window dragged, machine asleep) must not fast-forward the
    // game; a rest the loop chose is time that passed.
    dt = std::min(dt, 0.1 + *rested);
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
  engine::runFrameLoop(frame, [&engine, &display, rested] { *rested = waitForWhatIsDue(engine, display); });
  return 0;
}

}  // namespace

namespace {

// What a run holds while its frames go on. In the browser the frame loop
// leaves run() for good by unwinding its stack (which ends its locals), so
// all of it is kept here, and there never freed.
struct Held {
  StepTimes times;
  std::optional<Options> parsed;
  std::optional<Script> script;
  fs::path content;
  std::optional<engine::SceneLoader> loader;
  std::vector<std::string> sceneList;
  std::string first, home;
  std::optional<ServicesStep> services;
  std::optional<ContentStep> contentStep;
  std::optional<WindowStep> window;
  std::optional<NetworksStep> networks;
  std::optional<FirstSceneStep> firstScene;
};

int run(int argc, char** argv) {
  auto held = std::make_unique<Held>();
  StepTimes& times = held->times;
  std::string error;
  std::optional<Options>& parsed = held->parsed;
  parsed = parseOptions(argc, argv, error);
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
  std::optional<Script>& script = held->script;
  if (!opt.script.empty() && !(script = readScript(opt.script, opt.scriptArgs))) return 2;
  if (!opt.configFile.empty() && !engine::config().loadFile(opt.configFile, error)) {
    std::cerr << "runway: " << error << "\n";
    return 2;
  }
  const fs::path& content = held->content = opt.contentDir.empty() ? findContentDir(argv[0]) : opt.contentDir;
  if (content.empty() || !fs::exists(content / "scenes" / "index.json")) {
    std::cerr << "runway: no game content found" << (content.empty() ? "" : " at " + content.string())
              << "; pass --content DIR\n";
    return 2;
  }
  const engine::SceneLoader& loader = held->loader.emplace(content);
  std::vector<std::string>& sceneList = held->sceneList;
  std::string &first = held->first, &home = held->home;
  try {
    sceneList = loader.readSceneList();
    first = opt.scene.empty() ? loader.readFirstScene() : opt.scene;
    home = loader.readHomeScene();
  } catch (const std::exception& e) {
    std::cerr << "runway: the scene list " << (content / "scenes" / "index.json").string()
              << " cannot be used: " << e.what() << "\n";
    return 2;
  }
  times.mark("checks");
  registerAllComponents();
  times.mark("components");
  // Every subsystem has declared its keys by now: a key nobody reads is a mistake worth stopping for.
  if (!engine::config().check(error)) {
    std::cerr << "runway: " << error << "\n";
    return 2;
  }

  // Everything is checked: from here on each step owns what it starts and
  // stops it when it goes, in reverse order (app/start_steps.h).
  if (int code = held->services.emplace().start(opt)) return code;
  times.mark("services");
  engine::Engine& engine = held->contentStep.emplace(loader, std::move(sceneList), home).engine;
  times.mark("content");
  const bool scripted = script.has_value();
  WindowStep& window = held->window.emplace();
  if (int code = window.start(engine, loader, {opt.headless, scripted, content, first})) return code;
  times.mark("window");
  // The ad networks run on threads of their own; headless, those threads keep
  // step with the fixed clock so a seed and a script replay exactly. A script
  // in a window keeps the same lock-step, so it replays as it does headless.
  // Without threads the workers run inside the frames, in lock-step with the frames' own clock.
  const engine::Pacing pacing =
      opt.headless || scripted || !engine::kHasThreads ? engine::Pacing::Lockstep : engine::Pacing::RealTime;
  held->networks.emplace(engine, pacing, opt.seed ? *opt.seed : 0x5EEDull, opt.headless || scripted);
  times.mark("networks");
  FirstSceneStep& firstScene = held->firstScene.emplace();
  if (int code = firstScene.start(engine, loader, window.display(), {content, first, opt.frameLog})) return code;
  times.mark("first scene");
  // Headless logs stay the same from run to run (replays compare them).
  if (!opt.headless) engine::log(times.line());
  DriverHooks& hooks = firstScene.hooks;
  FrameLog& frames = firstScene.frames;
  engine::Display* display = window.display();
  if constexpr (!engine::kFrameLoopReturns) (void)held.release();  // kept for the page's life
  int code = opt.headless ? runHeadless(engine, opt, script, hooks, display, frames)
             : scripted   ? runWindowedScript(engine, *display, *script, hooks, frames)
                          : runWindowed(engine, *display, opt.quitAfter, frames);
  // The game closed itself (a scene it could not open): its code, unless a script failed first.
  if (std::optional<int> quit = engine.quitRequested(); quit && code == 0) code = *quit;
  engine::SpriteCache& sprites = window.sprites();
  if (engine::RasterDiskCache* disk = sprites.rasterizer().diskCache())
    engine::log("Pictures this run: " + std::to_string(sprites.rasterizer().rasterisations()) +
                " rasterised, " + std::to_string(disk->hits()) + " read from the raster cache");
  return code;
}

}  // namespace

int runApp(int argc, char** argv) {
  tuneAllocator();
  // In the browser the frame loop leaves run() for good, unwinding the stack
  // to the page's event loop (what the run holds is kept: Held, above); no
  // guard is put in the unwinding's way.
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
