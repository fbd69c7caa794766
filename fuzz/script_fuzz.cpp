// The driver's script parser and runner on any text, over the game's own
// scenes: a malformed script is refused naming its line, a good one runs.
// Files a script would write (dump, shot) go to the scratch folder whatever
// path it names, and a run is cut off after a budget of frames.
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "app/hooks.h"
#include "app/script.h"
#include "fuzz_support.h"
#include "game/progress/game_manager.h"
#include "game/progress/save_data.h"
#include "game/progress/tov_save_load.h"
#include "platform/core/engine.h"
#include "platform/data/scene_loader.h"
#include "platform/media/display.h"
#include "platform/services/storage.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFrameBudget = 3000;
struct OutOfFrames {};

engine::Display& display() {
  static std::unique_ptr<engine::Display> d = [] {
    engine::DisplayOptions o;
    o.contentDir = RUNWAY_FUZZ_CONTENT;
    return engine::createHeadlessDisplay(o);
  }();
  return *d;
}

// Every line whose command writes a file is pointed at the scratch folder.
std::string confined(const std::string& text) {
  std::istringstream in(text);
  std::string out, line;
  while (std::getline(in, line)) {
    const std::size_t start = line.find_first_not_of(" \t");
    const std::string verb = start == std::string::npos ? "" : line.substr(start, line.find_first_of(" \t\r", start) - start);
    if (verb == "dump") line = "dump " + (fuzzing::scratchFolder() / "out" / "dump.json").string();
    else if (verb == "shot") line = "shot " + (fuzzing::scratchFolder() / "out" / "shot.png").string();
    out += line + "\n";
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::quietHeadless();
  engine::setDataDir(fuzzing::scratchFolder() / "data");
  runway::registerAllComponents();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = confined(std::string(reinterpret_cast<const char*>(data), size));
  std::string error;
  std::optional<runway::Script> script = runway::Script::parse(text, "fuzz.rws", error);
  if (!script) return 0;

  fuzzing::emptyFolder(engine::dataDir());
  SaveData::resetForTesting();
  GameManager::resetForTesting();
  Tov_SaveLoad::resetForTesting();
  engine::clearRecentLogLines();
  engine::Engine engine;
  engine::SceneLoader loader(RUNWAY_FUZZ_CONTENT);
  engine.setSceneList(loader.readSceneList());
  engine.setSceneSource(loader.source());
  if (!engine.loadSceneNow(loader.readFirstScene())) std::abort();  // the game's own first scene must load

  runway::DriverHooks hooks;
  runway::installUiHooks(hooks, &display());
  runway::installGameHooks(hooks);
  int frames = 0;
  auto frame = [&] {
    if (++frames > kFrameBudget) throw OutOfFrames{};
    engine.frame(1.0 / 60.0);
  };
  runway::ScriptRunner runner(engine, hooks, frame, 1.0 / 60.0);
  try {
    runner.run(*script);
  } catch (const OutOfFrames&) {
    // a long wait: fine, just not worth fuzzing time
  }
  return 0;
}
