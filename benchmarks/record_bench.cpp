// Cost of saving and loading a save-game-sized record (~750 values) through the
// JSON reflection in platform/data/record.h.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/data/record.h"

namespace {

// Builds one nested save record in memory and times its trip to JSON text and back. The two
// structs are plain data; the RecordFields specialisations below them tell the reflection which
// members to visit and under which keys. makeSave fills the record with fixed values, so every run
// handles the same text. One benchmark writes it, one parses and reads it, and one reads from an
// already parsed tree, so the last two differ by the parser's cost.
struct BenchWardrobe {
  std::vector<bool> dressLocked, topLocked, skirtLocked, shoeLocked, bagLocked, hatLocked;
  std::vector<bool> jewelLocked, hairLocked, makeupLocked, glassesLocked, scarfLocked, beltLocked;
  int coins = 0;
  float shine = 0;
  std::string theme;
};

struct BenchSave {
  std::string playerName;
  int level = 0;
  int coins = 0;
  bool musicOn = true;
  double rating = 0;
  BenchWardrobe casualProps, eveningProps, sportProps, partyProps;
};

}  // namespace

// A specialisation has to stand in a namespace enclosing engine's template, so the unnamed
// namespace is closed before it and opened again after it. It must also come before the first call
// that reads or writes the type.
template <>
struct engine::RecordFields<BenchWardrobe> {
  using W = BenchWardrobe;
  static constexpr auto fields = std::make_tuple(
      engine::field("dressLocked", &W::dressLocked), engine::field("topLocked", &W::topLocked),
      engine::field("skirtLocked", &W::skirtLocked), engine::field("shoeLocked", &W::shoeLocked),
      engine::field("bagLocked", &W::bagLocked), engine::field("hatLocked", &W::hatLocked),
      engine::field("jewelLocked", &W::jewelLocked), engine::field("hairLocked", &W::hairLocked),
      engine::field("makeupLocked", &W::makeupLocked),
      engine::field("glassesLocked", &W::glassesLocked),
      engine::field("scarfLocked", &W::scarfLocked), engine::field("beltLocked", &W::beltLocked),
      engine::field("coins", &W::coins), engine::field("shine", &W::shine),
      engine::field("theme", &W::theme));
};

template <>
struct engine::RecordFields<BenchSave> {
  using S = BenchSave;
  static constexpr auto fields = std::make_tuple(
      engine::field("playerName", &S::playerName), engine::field("level", &S::level),
      engine::field("coins", &S::coins), engine::field("musicOn", &S::musicOn),
      engine::field("rating", &S::rating), engine::field("casualProps", &S::casualProps),
      engine::field("eveningProps", &S::eveningProps), engine::field("sportProps", &S::sportProps),
      engine::field("partyProps", &S::partyProps));
};

namespace {

BenchWardrobe makeWardrobe(int salt) {
  BenchWardrobe w;
  // n runs on from list to list instead of restarting. Every third value is false: with salt 1 the
  // first list sees 2, 3, 4 and gets true, false, true. As 15 is a multiple of 3, each list ends
  // up with ten true and five false.
  int n = salt;
  for (auto* list : {&w.dressLocked, &w.topLocked, &w.skirtLocked, &w.shoeLocked, &w.bagLocked,
                     &w.hatLocked, &w.jewelLocked, &w.hairLocked, &w.makeupLocked, &w.glassesLocked,
                     &w.scarfLocked, &w.beltLocked}) {
    for (int i = 0; i < 15; ++i) list->push_back(++n % 3 != 0);
  }
  w.coins = 1000 + salt;
  // Quarters are exact in a float: salts 1 to 4 give 0.25, 0.5, 0.75 and 1.
  w.shine = 0.25f * static_cast<float>(salt);
  w.theme = "theme-" + std::to_string(salt);
  return w;
}

BenchSave makeSave() {
  // Values go in by position, so their order must match the members of BenchSave. The four
  // wardrobes hold 183 values each (12 lists of 15, and 3 more), which with the 5 here makes 737.
  return {
      "Benchmark Player", 42, 123456, false, 4.5, makeWardrobe(1), makeWardrobe(2), makeWardrobe(3),
      makeWardrobe(4)};
}

void BM_RecordToPrettyJson(benchmark::State& state) {
  const BenchSave save = makeSave();
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string text = engine::toPrettyJson(save);
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
  state.counters["jsonBytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_RecordToPrettyJson);

void BM_RecordParseAndReadInto(benchmark::State& state) {
  const std::string text = engine::toPrettyJson(makeSave());
  for (auto _ : state) {
    // A new record for each pass, so its lists start empty and nothing is left over from the pass
    // before.
    BenchSave save;
    auto issues = engine::readInto(save, nlohmann::json::parse(text));
    benchmark::DoNotOptimize(issues);
    benchmark::DoNotOptimize(save);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_RecordParseAndReadInto);

// The reflection's own share of loading, without the JSON parser.
void BM_RecordReadIntoParsed(benchmark::State& state) {
  // Parsed once, outside the timed loop; readInto then walks the same tree on every pass.
  const nlohmann::json parsed = nlohmann::json::parse(engine::toPrettyJson(makeSave()));
  for (auto _ : state) {
    BenchSave save;
    auto issues = engine::readInto(save, parsed);
    benchmark::DoNotOptimize(issues);
    benchmark::DoNotOptimize(save);
  }
}
BENCHMARK(BM_RecordReadIntoParsed);

}  // namespace
