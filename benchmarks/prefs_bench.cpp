// Saving and loading preferences with many keys: both must grow with the
// number of keys, not with its square (a large prefs.json once froze the start).

#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/log.h"
#include "platform/services/preferences.h"
#include "platform/services/temp_folder.h"

namespace {

// Keys as a tool or a later version might add them: about 24 bytes a line.
void fill(engine::Preferences& prefs, int keys) {
  for (int i = 0; i < keys; ++i) prefs.setInt("setting." + std::to_string(i), i);
}

void BM_PrefsSaveManyKeys(benchmark::State& state) {
  engine::setLogToStdout(false);
  engine::testkit::TempFolder folder;
  engine::Preferences prefs(folder / "prefs.json");
  fill(prefs, static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(prefs.save());
  state.SetComplexityN(state.range(0));
}
// 8192 keys make about 200 KB, near the largest file that is read at all.
BENCHMARK(BM_PrefsSaveManyKeys)->RangeMultiplier(4)->Range(128, 8192)->Unit(benchmark::kMillisecond)->Complexity();

void BM_PrefsLoadManyKeys(benchmark::State& state) {
  engine::setLogToStdout(false);
  engine::testkit::TempFolder folder;
  {
    engine::Preferences prefs(folder / "prefs.json");
    fill(prefs, static_cast<int>(state.range(0)));
    prefs.save();
  }
  for (auto _ : state) {
    engine::Preferences loaded(folder / "prefs.json");
    benchmark::DoNotOptimize(loaded.getInt("setting.0"));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PrefsLoadManyKeys)->RangeMultiplier(4)->Range(128, 8192)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
