// The scene loader on any scene file: load it, run a few frames and draw them
// headless. A bad file must be refused with a message, a good one must run.
#include <cstdint>
#include <memory>
#include <string>

#include "app/hooks.h"
#include "fuzz_support.h"
#include "platform/core/engine.h"
#include "platform/data/scene_loader.h"
#include "platform/media/display.h"
#include "platform/services/storage.h"

namespace fs = std::filesystem;

namespace {

fs::path content() { return fuzzing::scratchFolder() / "content"; }

engine::Display& display() {
  static std::unique_ptr<engine::Display> d = [] {
    engine::DisplayOptions o;
    o.contentDir = content();
    return engine::createHeadlessDisplay(o);
  }();
  return *d;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::quietHeadless();
  engine::setDataDir(fuzzing::scratchFolder() / "data");
  // The game's art, fonts and prefabs, and the test prefabs, so that names in
  // the seeds resolve; the scene under test is written over scenes/Fuzz.json.
  fs::create_directories(content() / "scenes");
  fs::create_directories(content() / "prefabs");
  std::error_code ec;
  for (const char* part : {"art", "fonts", "sounds"}) fs::create_directory_symlink(fs::path(RUNWAY_FUZZ_CONTENT) / part, content() / part, ec);
  for (const fs::path& dir : {fs::path(RUNWAY_FUZZ_CONTENT) / "prefabs", fs::path(RUNWAY_FUZZ_FIXTURES) / "content" / "prefabs"})
    for (const auto& entry : fs::directory_iterator(dir, ec))
      fs::copy_file(entry.path(), content() / "prefabs" / entry.path().filename(), fs::copy_options::skip_existing, ec);
  std::ofstream(content() / "scenes" / "index.json") << R"({"first": "Fuzz", "scenes": ["Fuzz", "Other"]})";
  std::ofstream(content() / "scenes" / "Other.json") << R"({"objects": []})";
  std::ofstream(content() / "prefabs" / "P.json") << R"({"name": "P"})";  // the smallest prefab there is
  runway::registerAllComponents();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::writeBytes(content() / "scenes" / "Fuzz.json", data, size);
  engine::clearRecentLogLines();
  engine::Engine engine;
  engine::SceneLoader loader(content());
  engine.setSceneList(loader.readSceneList());
  engine.setSceneSource(loader.source());
  if (!engine.loadSceneNow("Fuzz")) return 0;
  for (int frame = 0; frame < 4; ++frame) {
    engine.frame(1.0 / 60.0);
    display().present(engine);
  }
  return 0;
}
