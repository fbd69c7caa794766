// The save loader on any bytes: it must never crash, and whatever it makes of
// them must survive a save and a reload unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "game/progress/game_manager.h"
#include "game/progress/save_data.h"
#include "game/progress/tov_save_load.h"
#include "platform/data/record.h"
#include "platform/services/storage.h"

namespace {

void freshRecords() {
  SaveData::resetForTesting();
  GameManager::resetForTesting();
  Tov_SaveLoad::resetForTesting();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::quietHeadless();
  engine::setDataDir(fuzzing::scratchFolder() / "save");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path folder = engine::dataDir();
  fuzzing::emptyFolder(folder);
  fuzzing::writeBytes(folder / "SavedGame.json", data, size);
  engine::clearRecentLogLines();

  freshRecords();
  Tov_SaveLoad::LoadProgress();  // reads, sets a bad file aside, saves what it kept
  Tov_SaveLoad::SaveProgress();
  const std::string first = engine::toPrettyJson(SaveData::Instance());

  freshRecords();
  Tov_SaveLoad::LoadProgress();
  const std::string second = engine::toPrettyJson(SaveData::Instance());
  if (first != second) {
    std::fprintf(stderr, "save and reload differ:\n--- saved\n%s\n--- reloaded\n%s\n", first.c_str(), second.c_str());
    std::abort();
  }
  return 0;
}
