// A purchase is whole on disk or not made at all: with the storage stopped
// after any of a purchase's writes, as a kill there would leave it, the next
// start finds the coins and the lock agreeing.

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "game/progress/save_data.h"
#include "mode_fixture.h"
#include "platform/data/record.h"

namespace contest_test {
namespace {

using nlohmann::json;

class PurchaseKillTest : public ModeFixture<BridalFashiomVariant> {
 protected:
  void TearDown() override {
    engine::setWriteGateForTesting(nullptr);
    ModeFixture::TearDown();
  }
  // A first start with 1000 coins; the purchase then runs with the storage
  // taking only its first `allowed` writes. Returns how many it asked for.
  int purchase(const std::function<void(Mode&)>& buy, int allowed) {
    Tov_SaveLoad::DeleteProgress();
    resetRecords();
    SaveData::Instance().Coins = 1000;
    Mode& m = build();
    int writes = 0;
    engine::setWriteGateForTesting([&](const std::filesystem::path&) { return ++writes <= allowed; });
    buy(m);
    run(1);
    engine::setWriteGateForTesting(nullptr);
    engine::destroy(m.object());
    engine.frame(kStep);
    return writes;
  }
};

TEST_F(PurchaseKillTest, AfterAnyWriteOfAPurchaseItIsWholeOrNotMade) {
  // Dress 5 costs 300 coins; dress 6 takes a video.
  author = [](int c, int i) {
    if (c != 0 || i < 5 || i > 6) return Authoring{};
    return i == 5 ? Authoring{.locked = true, .coins = true, .price = 300} : Authoring{.locked = true, .video = true};
  };
  struct Case {
    const char* what;
    int item;        // the dress it unlocks, -1 for none
    int coinsAfter;  // the balance once it is made
    std::function<void(Mode&)> buy;
  };
  const Case cases[] = {
      {"coins", 5, 700,
       [](Mode& m) {
         m.lists[0][5]->itemBtn->press();
         m.CoinUnlock();
       }},
      {"video", 6, 1000,
       [this](Mode& m) {
         ads.rewarded = true;
         m.lists[0][6]->itemBtn->press();
         m.CheckVideoStatus();
         ads.complete();
       }},
      {"coin video", -1, 3000,
       [this](Mode& m) {
         ads.rewarded = true;
         m.GetRewardedCoins();
         ads.complete();
       }},
  };
  // Whether a save file's content holds the purchase whole (true), not at
  // all (false); anything else fails the test.
  auto made = [](const json& save, const Case& c) {
    const int coins = save.at("Coins").get<int>();
    const json& dresses = save.at("casualProps").at("dressLocked");
    const bool open = c.item >= 0 && static_cast<std::size_t>(c.item) < dresses.size() &&
                      !dresses[static_cast<std::size_t>(c.item)].get<bool>();
    const bool whole = coins == c.coinsAfter && (c.item < 0 || open);
    const bool none = coins == 1000 && !open;
    EXPECT_TRUE(whole || none) << "coins " << coins << ", dress " << c.item << (open ? " open" : " locked");
    return whole;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int writes = purchase(c.buy, 1 << 30);
    ASSERT_GE(writes, 1);
    for (int k = 0; k <= writes; ++k) {
      SCOPED_TRACE("stopped after write " + std::to_string(k) + " of " + std::to_string(writes));
      purchase(c.buy, k);
      // The backup, which a damaged main file would give way to, holds no half purchase either.
      if (std::filesystem::exists(folder / "SavedGame.json.bak"))
        made(json::parse(engine::testkit::bytesOnDisk(folder / "SavedGame.json.bak")), c);
      resetRecords();  // a new start, on what is on disk
      Tov_SaveLoad::LoadProgress();
      const json loaded = json::parse(engine::toPrettyJson(SaveData::Instance()));
      const bool whole = made(loaded, c);
      // Nothing of it reached the disk before its first write; all of it after its last.
      if (k == 0) {
        EXPECT_FALSE(whole);
      }
      if (k == writes) {
        EXPECT_TRUE(whole);
      }
    }
  }
}

}  // namespace
}  // namespace contest_test
