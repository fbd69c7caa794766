#include "app/start_steps.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <sstream>
#include <thread>
#include <utility>

#include "app/audio_start.h"
#include "app/options.h"
#include "game/settings/player_settings.h"
#include "platform/core/log.h"
#include "platform/core/page_marks.h"
#include "platform/core/service_locator.h"
#include "platform/core/threads.h"
#include "platform/media/audio.h"
#include "platform/media/canvas_renderer.h"
#include "platform/media/font_cache.h"
#include "platform/media/picture_writer.h"
#include "platform/media/scene_pictures.h"
#include "platform/services/background_writer.h"
#include "platform/services/data_sync.h"
#include "platform/services/haptics.h"
#include "platform/services/http.h"
#include "platform/services/random.h"
#include "platform/services/storage.h"
#include "platform/services/url_opener.h"
#include "platform/sim/ad_screen.h"
#include "platform/sim/simulated_ads.h"
#include "platform/ui/scene_error_screen.h"
#include "platform/ui/text.h"

namespace runway {
namespace {

namespace fs = std::filesystem;
constexpr const char* kRasterCacheFolder = "raster-cache";
// Rasters shipped beside the content (the page's first scene's, made when it is built).
constexpr const char* kShippedRasterFolder = "first-rasters";
// Content the game cannot use, as for a command line it cannot use.
constexpr int kExitBrokenContent = 2;
constexpr int kExitNoWindow = 3;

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

// Builds `scene` aside (not shown, nothing awoken) and keeps the tree for
// the load. With `sprites` it also asks for the pictures the scene will draw
// at the size they will be drawn at. A scene that cannot be built is left to
// its load to report.
void preloadScene(const engine::SceneLoader& loader, engine::SpriteCache* sprites, PreparedScene& prepared,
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
  if (!sprites) return;
  const std::vector<engine::PictureUse> uses = engine::scenePictures(*prepared.tree);
  engine::prefetchPictures(*sprites, uses, pixelsPerUnit);
  std::ostringstream line;
  line << "Pictures of '" << scene << "': " << uses.size() << " asked for ahead ("
       << std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count()
       << " ms on the main thread, the scene's build included; " << pixelsPerUnit << " pixels per unit)";
  engine::log(line.str());
}

// The texts of a scene built ahead, at the size they will be drawn at.
std::vector<engine::FontCache::Warm> textsOf(const engine::Object& tree, float pixelsPerUnit) {
  std::vector<engine::FontCache::Warm> texts;
  for (const engine::Text* t : tree.getComponentsInChildren<engine::Text>(engine::Inactive::Include)) {
    const int outline = t->outlineWidth > 0 ? engine::CanvasRenderer::textPixels(t->outlineWidth, pixelsPerUnit) : 0;
    texts.push_back({t->font, engine::CanvasRenderer::textPixels(t->fontSize, pixelsPerUnit), outline, t->text});
  }
  return texts;
}

// What the main thread may spend a frame on a scene built ahead: a bar
// filling at 60 frames a second keeps most of its 16.7 ms for itself.
constexpr double kAheadSliceMs = 4;
// Objects built, or pictures asked for, between looks at the clock.
constexpr std::size_t kAheadChunk = 8;

double msSince(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

// Reads and composes `scene` beside the frames where there are threads (on a
// core the frames leave idle: it takes as long as a frame's drawing), else
// when first waited for.
std::future<nlohmann::json> composeAside(const engine::SceneLoader& loader, const std::string& scene) {
  if constexpr (!engine::kHasThreads)
    return std::async(std::launch::deferred, [&loader, scene] { return engine::SceneBuild::compose(loader, scene); });
  return std::async(std::launch::async, [&loader, scene] {
    engine::runOnlyWhenIdle();
    return engine::SceneBuild::compose(loader, scene);
  });
}

// Starts building `scene` ahead across the frames of its loading bar: read
// and composed beside the frames, then the tree a slice a frame, then its
// pictures asked for a slice a frame. Each step that cannot be cut (taking
// the scene's composition, letting it go, finding the tree's pictures) has a
// frame of its own, so no frame pays for two. The tree stays detached
// (nothing in it awakes) until the load takes it, whole.
void buildSceneAhead(engine::Engine& engine, const engine::SceneLoader& loader, engine::SpriteCache& sprites,
                     const std::shared_ptr<PreparedScene>& prepared, const std::string& scene,
                     float pixelsPerUnit) {
  engine.setAheadWork(nullptr);
  sprites.rasterizer().putBehindFrames();  // a bar is up: its frames first
  prepared->tree.reset();
  prepared->build.reset();
  if (prepared->composing.valid()) prepared->composing.wait();  // an earlier one still reading
  prepared->composing = composeAside(loader, scene);
  prepared->name = scene;
  struct Progress {
    std::unique_ptr<engine::SceneBuild> spent;  // the composition the tree was built from
    bool spentGone = false;
    bool found = false;  // the tree's pictures listed
    std::vector<engine::PictureUse> uses;
    std::size_t asked = 0;
    int frames = 0;
    double totalMs = 0, longestMs = 0;
  };
  auto progress = std::make_shared<Progress>();
  engine.setAheadWork([&loader, &sprites, prepared, progress, scene, pixelsPerUnit]() {
    Progress& p = *progress;
    auto& ready = prepared->composing;
    if (ready.valid() && ready.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) return false;
    const auto sliceStart = std::chrono::steady_clock::now();
    bool done = false;
    try {
      if (ready.valid()) {
        prepared->build = std::make_unique<engine::SceneBuild>(loader, ready.get(), engine::SceneBuild::fileLabel(scene));
      } else if (prepared->build) {
        while (msSince(sliceStart) < kAheadSliceMs) {
          if (!prepared->build->step(kAheadChunk)) continue;
          prepared->tree = prepared->build->take();
          p.spent = std::move(prepared->build);
          break;
        }
      } else if (!p.spentGone) {
        p.spent.reset();
        p.spentGone = true;
      } else if (!p.found) {
        if (prepared->tree) p.uses = engine::scenePictures(*prepared->tree);
        p.found = true;
      } else {
        while (!done && msSince(sliceStart) < kAheadSliceMs) {
          if (!prepared->tree || p.asked == p.uses.size()) {
            done = true;
            break;
          }
          const std::size_t end = std::min(p.uses.size(), p.asked + kAheadChunk);
          const std::vector<engine::PictureUse> chunk(p.uses.begin() + static_cast<std::ptrdiff_t>(p.asked),
                                                      p.uses.begin() + static_cast<std::ptrdiff_t>(end));
          engine::prefetchPictures(sprites, chunk, pixelsPerUnit);
          p.asked = end;
        }
      }
    } catch (const std::exception&) {
      // The load builds it again and says what is wrong.
      prepared->build.reset();
      prepared->tree.reset();
      prepared->name.clear();
      return true;
    }
    const double ms = msSince(sliceStart);
    ++p.frames;
    p.totalMs += ms;
    p.longestMs = std::max(p.longestMs, ms);
    if (done) {
      std::ostringstream line;
      line << "Pictures of '" << scene << "': " << p.uses.size() << " asked for ahead (" << p.totalMs
           << " ms on the main thread over " << p.frames << " frames, at most " << p.longestMs
           << " ms in one, the scene's build included)";
      engine::log(line.str());
    }
    return done;
  });
}

}  // namespace

int ServicesStep::start(const Options& opt) {
  std::string error;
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
  // runs write each before it returns. The step's stop writes what waits.
  if (!opt.headless && engine::kHasThreads) engine::dataWriter().setBackground(true);
  stops_.add([] { engine::dataWriter().setBackground(false); });

  engine::random().seed(opt.seed ? *opt.seed
                                 : static_cast<std::uint64_t>(
                                       std::chrono::system_clock::now().time_since_epoch().count()));
  return 0;
}

ContentStep::ContentStep(const engine::SceneLoader& loader, std::vector<std::string> sceneList,
                         const std::string& home) {
  engine.setSceneList(std::move(sceneList));
  engine.setSceneSource(loader.source());
  // A scene that cannot be opened during the game leaves the player a notice
  // and a way back instead of a screen that never moves on.
  engine::SceneErrorScreen::install(engine, home, kExitBrokenContent);
}

int WindowStep::start(engine::Engine& engine, const engine::SceneLoader& loader, const Setup& setup) {
  engine::bindAudioPause(engine);  // an ad or dialog holding the pause silences the game too
  engine::DisplayOptions dopt;
  dopt.contentDir = setup.content;
  // Rasters kept on disk make the second start and the second visit of a
  // scene cheap. In a window they are made on threads of their own, so no
  // frame waits for one; headless, each is made when first drawn, so every
  // run draws the same frames.
  engine::SpriteCacheOptions sopt;
  sopt.threads = setup.headless ? 0 : engine::Rasterizer::defaultThreads();
  sopt.diskCache = engine::rasterCacheFolder(engine::dataDir() / kRasterCacheFolder);
  // Where none is kept (the browser), rasters shipped with the content are
  // read instead, and nothing is added to them.
  if (std::error_code ec; sopt.diskCache.empty() && fs::is_directory(setup.content / kShippedRasterFolder, ec)) {
    sopt.diskCache = setup.content / kShippedRasterFolder;
    sopt.diskCacheReadOnly = true;
  }
  sprites_ = std::make_shared<engine::SpriteCache>(nullptr, setup.content / "art", sopt);
  dopt.sprites = sprites_;
  // Scenes are built ahead of their load, each next one while its loading bar
  // fills, so the frames of the scene do not pay for its build. In a window
  // the build is spread over the bar's frames and their pictures are made
  // meanwhile too, and the first scene's while the window opens (at the size
  // a window of the size asked for shows them); headless runs build each at
  // once, so every run is the same, and draw each picture when first drawn.
  engine.setSceneSource([&engine, &loader, source = loader.source(), prepared = prepared_](const std::string& name) {
    // A load that comes before the build ahead is done finishes it here;
    // pictures not asked for yet are made as they are drawn.
    engine.setAheadWork(nullptr);
    std::unique_ptr<engine::SceneBuild> build = std::move(prepared->build);
    if (prepared->composing.valid()) {
      try {
        nlohmann::json composed = prepared->composing.get();
        if (prepared->name == name)
          build = std::make_unique<engine::SceneBuild>(loader, std::move(composed), engine::SceneBuild::fileLabel(name));
      } catch (const std::exception&) {
        build.reset();  // built again below, which says what is wrong
      }
    }
    if (build && prepared->name == name) {
      try {
        prepared->tree = build->take();
      } catch (const std::exception&) {
        prepared->tree.reset();  // built again below, which says what is wrong
      }
    }
    if (prepared->tree && prepared->name == name) return std::move(prepared->tree);
    prepared->tree.reset();
    return source(name);
  });
  const float guessedScale = engine::Letterbox::fit(dopt.windowWidth, dopt.windowHeight).scale;
  // Only raster threads overlap the window's opening; made on this thread,
  // the pictures wait for the window, whose pixel size alone says their size.
  const bool ahead = !setup.headless && sopt.threads > 0;
  if (ahead) preloadScene(loader, sprites_.get(), *prepared_, setup.firstScene, guessedScale);
  // The letters of the first scene's texts are drawn once on a thread while
  // the window opens, with the fonts its frames use: each face keeps the
  // glyphs, which are most of what the first frame's texts cost. Nothing
  // else uses the fonts until the thread is done: it is joined once the
  // window is there, before anything is drawn.
  std::thread warming;
  if (ahead && prepared_->tree) {
    auto fonts = std::make_shared<engine::FontCache>(nullptr, setup.content / "fonts");
    warming = std::thread([fonts, texts = textsOf(*prepared_->tree, guessedScale)] { fonts->warm(texts); });
    dopt.fonts = std::move(fonts);
  }
  std::string noWindow;
  engine::markPageStage("first scene's build");
  display_ = setup.headless ? engine::createHeadlessDisplay(dopt) : engine::createWindowDisplay(dopt, &noWindow);
  if (warming.joinable()) warming.join();
  dopt.fonts.reset();  // the display's now
  engine::markPageStage("display");
  if (!setup.headless && !display_) {
    std::cerr << "runway: no window could be opened: " << noWindow << "\n";
    return kExitNoWindow;
  }
  // A high-density screen has more pixels than the window's size: pictures
  // made for the guess would all be made again in the first frame.
  if (!setup.headless && (!ahead || display_->pixelsPerUnit() != guessedScale))
    preloadScene(loader, sprites_.get(), *prepared_, setup.firstScene, display_->pixelsPerUnit());
  engine::markPageStage("first scene's pictures");
  // Where rasters are shipped instead of cached (they are made for a few
  // screen sizes, and may not have come): whether they served this screen.
  if (!setup.headless && (sopt.diskCacheReadOnly || sopt.diskCache.empty())) {
    const engine::RasterDiskCache* shipped = sprites_->rasterizer().diskCache();
    engine::log("Pictures of '" + setup.firstScene + "': " + std::to_string(shipped ? shipped->hits() : 0) +
                " read from the shipped rasters, " + std::to_string(sprites_->rasterizer().rasterisations()) +
                " rasterised");
  }
  // Headless runs never open an audio device. A window opens one after its
  // first frame is shown, a page at the player's first touch (silent until
  // then, and for good when none opens): only once the window is there, so a
  // run without a display stops with that, not with the sound device's complaints.
  if (setup.headless)
    engine::initAudio(engine::AudioBackend::Null, setup.content);
  else
    openAudioWhenAllowed(engine, setup.content);
  stops_.add([] { engine::shutdownAudio(); });
  engine::markPageStage("audio");
  // Before the first scene plays a note: a player who turned the music off never hears it start.
  player_settings::ApplyStored();
  // Only a player holding a device feels a buzz; headless runs keep the silent default.
  if (!setup.headless) {
    engine::Locator::provide<engine::Haptics>(engine::makeSdlHaptics());
    stops_.add([] { engine::Locator::provide<engine::Haptics>(nullptr); });
  }
  // Shared looks are drawn off-screen with the screen's drawing code, window or not.
  engine::Locator::provide(std::make_unique<engine::PictureWriter>(setup.content, dopt.background));
  stops_.add([] { engine::Locator::provide<engine::PictureWriter>(nullptr); });
  engine.setScenePreloader([&engine, &loader, headless = setup.headless, sprites = sprites_, prepared = prepared_,
                            shown = display_.get()](const std::string& scene) {
    if (headless)
      preloadScene(loader, nullptr, *prepared, scene, shown->pixelsPerUnit());
    else
      buildSceneAhead(engine, loader, *sprites, prepared, scene, shown->pixelsPerUnit());
  });
  // The preloader draws at the window's size: it goes with the window.
  stops_.add([&engine] {
    engine.setScenePreloader(nullptr);
    engine.setAheadWork(nullptr);
  });
  // Only a player at a window gets a browser; headless and scripted runs log the address.
  if (!setup.headless && !setup.scripted) {
    engine::setUrlOpener(std::make_unique<engine::SystemUrlOpener>());
    stops_.add([] { engine::setUrlOpener(nullptr); });
  }
  return 0;
}

NetworksStep::NetworksStep(engine::Engine& engine, engine::Pacing pacing, std::uint64_t seed,
                           bool adsEndByThemselves) {
  engine::setDefaultPacing(pacing);
  engine::AdScreen::setEndsByItself(adsEndByThemselves);
  engine::setDirectAds(std::make_unique<engine::SimulatedDirectNetwork>(pacing, seed, engine.mainLoop()));
  engine::setMediationAds(std::make_unique<engine::SimulatedMediationNetwork>(pacing, seed, engine.mainLoop()));
  // Downloads run on threads of their own too, in the same lock-step when headless.
  engine::setHttp(std::make_unique<engine::Http>(engine.mainLoop(), pacing));
  engine::driveLockstepWorkers(engine);
}

// Each network joins its threads as it goes, so nothing reports to the main
// loop or asks the locator for a service once this returns.
NetworksStep::~NetworksStep() {
  engine::setHttp(nullptr);
  engine::setMediationAds(nullptr);
  engine::setDirectAds(nullptr);
}

int FirstSceneStep::start(engine::Engine& engine, const engine::SceneLoader& loader, engine::Display* display,
                          const Setup& setup) {
  installUiHooks(hooks, display);
  installGameHooks(hooks);
  if (!engine.loadSceneNow(setup.firstScene)) {
    // Nothing is on the screen to show a notice over: say what is wrong and stop.
    std::string why = "it is not in the scene list " + (setup.content / "scenes" / "index.json").string();
    if (engine.buildIndexOf(setup.firstScene) >= 0) {
      try {
        loader.buildScene(setup.firstScene);
        why = "see the log";
      } catch (const std::exception& e) {
        why = e.what();
      }
    }
    std::cerr << "runway: the first scene '" << setup.firstScene << "' could not be loaded: " << why << "\n";
    return kExitBrokenContent;
  }
  // Opened (and emptied) only now that nothing can stop the run before its first frame.
  std::string error;
  if (!setup.frameLog.empty() && !frames.open(setup.frameLog, error)) {
    std::cerr << "runway: --frame-log: " << error << "\n";
    return 2;
  }
  return 0;
}

}  // namespace runway
