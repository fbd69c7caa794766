// The contest's own sounds: an unlock's fanfare and the score plates' ticks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/progress/save_data.h"
#include "mode_fixture.h"

namespace contest_test {
namespace {

class ContestSoundsTest : public ModeFixture<BridalFashiomVariant> {
 protected:
  void dressRequired(int item) {
    for (const char* name : {"Dress", "Hair", "NeckLace", "Bangels"}) choose(categoryNamed(name), item);
  }
};

// Item 5 of the dresses costs 500 coins, item 6 takes a video. Each really
// opens once, with one fanfare; a failed or repeated attempt is silent.
TEST_F(ContestSoundsTest, AnUnlockSoundsOnceAndAFailedOneNever) {
  author = [](int category, int i) {
    if (category != 0) return Authoring{};
    if (i == 5) return Authoring{.locked = true, .coins = true, .price = 500};
    if (i == 6) return Authoring{.locked = true, .video = true};
    return Authoring{};
  };
  Mode& m = build();
  withSounds();
  SaveData::Instance().Coins = 499;

  m.lists[0][5]->itemBtn->press();
  m.CoinUnlock();  // one coin short
  ASSERT_TRUE(m.needMoreCoins->activeSelf());
  EXPECT_EQ(playedCount("item_unlock"), 0);
  SaveData::Instance().Coins = 500;
  m.CoinUnlock();
  ASSERT_FALSE(m.lists[0][5]->isLocked);
  EXPECT_EQ(playedCount("item_unlock"), 1);
  m.CoinUnlock();        // a second press of the buy button
  m.UnlockSingleItem();  // or a script asking again
  EXPECT_EQ(playedCount("item_unlock"), 1);

  m.lists[0][6]->itemBtn->press();
  m.CheckVideoStatus();  // no video to show
  EXPECT_EQ(playedCount("item_unlock"), 1);
  ads.rewarded = true;
  m.CheckVideoStatus();
  ads.complete();
  ASSERT_FALSE(m.lists[0][6]->isLocked);
  EXPECT_EQ(playedCount("item_unlock"), 2);
  ads.complete();  // the network reports the same video twice
  EXPECT_EQ(playedCount("item_unlock"), 2);

  m.GetRewardedCoins();  // a video for coins unlocks nothing
  ads.complete();
  EXPECT_EQ(playedCount("item_unlock"), 2);
}

// One tick each time a plate's total rises, at that frame, never closer than
// the judging's half-second steps, and none once the totals are final.
TEST_F(ContestSoundsTest, ScoreTicksFollowThePlatesAndStopWithTheCount) {
  Mode& m = build();
  withSounds();
  dressRequired(0);
  m.Submit();
  std::string shown[2];
  int raises = 0;
  std::vector<double> ticks;
  double lastRaise = 0;
  for (int frame = 0; frame < 60 * 22; ++frame) {
    const int before = playedCount("score_tick");
    engine.frame(kStep);
    bool raised = false;
    int plate = 0;
    for (const auto& label : {m.oppElements.playerTotal, m.oppElements.oppoTotal}) {
      if (label->text != shown[plate]) raised = true;
      shown[plate++] = label->text;
    }
    const int now = playedCount("score_tick");
    ASSERT_LE(now - before, 1) << "frame " << frame;
    EXPECT_EQ(now > before, raised) << "frame " << frame;
    if (raised) {
      ++raises;
      lastRaise = engine.clock().time;
    }
    if (now > before) ticks.push_back(engine.clock().time);
  }
  ASSERT_TRUE(m.LevelComplete->activeSelf());  // the judging and its award ran to their end
  EXPECT_GE(raises, 4);                          // both plates, dress to hair
  ASSERT_EQ(static_cast<int>(ticks.size()), raises);
  for (std::size_t i = 1; i < ticks.size(); ++i) EXPECT_GE(ticks[i] - ticks[i - 1], 0.45) << i;
  EXPECT_EQ(ticks.back(), lastRaise);
}

// The player's sound switch reaches the new sounds: they go through the same
// output as every other clip.
TEST_F(ContestSoundsTest, SoundOffSilencesTheNewSoundsToo) {
  author = [](int category, int i) { return Authoring{.locked = category == 0 && i == 5, .coins = true, .price = 1}; };
  Mode& m = build();
  withSounds();
  engine::audio().setKindOn(engine::SoundKind::Effect, false);
  SaveData::Instance().Coins = 1;
  m.lists[0][5]->itemBtn->press();
  m.CoinUnlock();
  ASSERT_FALSE(m.lists[0][5]->isLocked);
  dressRequired(0);
  m.Submit();
  run(20);
  EXPECT_EQ(playedCount("item_unlock") + playedCount("score_tick"), 0);
  engine::audio().setKindOn(engine::SoundKind::Effect, true);
}

}  // namespace
}  // namespace contest_test
