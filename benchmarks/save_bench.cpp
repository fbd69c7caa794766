// Saving and loading the progress record at its realistic largest: every lock
// list of the four modes filled with 15 entries.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/core/log.h"
#include "platform/services/storage.h"
#include "game/progress/save_data.h"
#include "game/progress/tov_save_load.h"

namespace {

namespace fs = std::filesystem;

template <class Props>
void fillAll(Props& props) {
  std::apply([&](const auto&... f) { ((props.*(f.member)).assign(15, true), ...); },
             engine::RecordFields<Props>::fields);
}

// A fresh data folder holding a full record's save file, removed at the end.
class FullSave {
 public:
  FullSave() {
    std::string pattern = (fs::temp_directory_path() / "runway-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) dir_ = pattern;
    engine::setLogToStdout(false);
    engine::setDataDir(dir_);
    SaveData::resetForTesting();
    Tov_SaveLoad::resetForTesting();
    SaveData& s = SaveData::Instance();
    s.Coins = 123456;
    s.ProfileName = "Benchmark Player";
    fillAll(*s.casualProps);
    fillAll(*s.dressUpProps);
    fillAll(*s.fashionDivaProps);
    fillAll(*s.fashionSagaProps);
    Tov_SaveLoad::SaveProgress();
  }
  ~FullSave() {
    SaveData::resetForTesting();
    Tov_SaveLoad::resetForTesting();
    engine::resetDataDirForTesting();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  FullSave(const FullSave&) = delete;
  FullSave& operator=(const FullSave&) = delete;

  std::uintmax_t fileBytes() const { return fs::file_size(dir_ / "SavedGame.json"); }

 private:
  fs::path dir_;
};

// Includes the crash-safe writes of the backup and the main file. Each save
// changes the record, as a real one does: an unchanged record writes nothing.
void BM_SaveProgress(benchmark::State& state) {
  FullSave full;
  for (auto _ : state) {
    ++SaveData::Instance().Coins;
    Tov_SaveLoad::SaveProgress();
  }
  state.counters["file_bytes"] = static_cast<double>(full.fileBytes());
}
BENCHMARK(BM_SaveProgress)->Unit(benchmark::kMicrosecond);

void BM_LoadProgress(benchmark::State& state) {
  FullSave full;
  for (auto _ : state) {
    Tov_SaveLoad::LoadProgress();
    engine::clearRecentLogLines();
  }
  state.counters["file_bytes"] = static_cast<double>(full.fileBytes());
}
BENCHMARK(BM_LoadProgress)->Unit(benchmark::kMicrosecond);

// The part of a save that is not the disk: digest copy, two serialisations, SHA-256.
void BM_SaveProgressWithoutDisk(benchmark::State& state) {
  FullSave full;
  SaveData& live = SaveData::Instance();
  for (auto _ : state) {
    const SaveData copy(live.RemoveAds, live.LevelsUnlocked, live.EventsUnlocked, live.Coins,
                        live.isSound, live.isMusic, live.isVibration, live.isRightControls,
                        live.Players, live.vapeSelectionProps, live.casualProps, live.dressUpProps,
                        live.fashionDivaProps, live.fashionSagaProps);
    live.hashOfSaveData = Tov_SaveLoad::HashGenerator(engine::toPrettyJson(copy));
    benchmark::DoNotOptimize(engine::toPrettyJson(live));
  }
}
BENCHMARK(BM_SaveProgressWithoutDisk)->Unit(benchmark::kMicrosecond);

}  // namespace
