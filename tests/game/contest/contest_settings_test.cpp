// The player's settings inside a contest: reduce motion and vibration.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/progress/save_data.h"
#include "mode_fixture.h"
#include "platform/core/service_locator.h"
#include "platform/motion/tween.h"
#include "platform/services/haptics.h"

namespace contest_test {
namespace {

class ContestSettingsTest : public ModeFixture<BridalFashiomVariant> {
 protected:
  void TearDown() override {
    engine::setReduceMotion(false);
    ModeFixture::TearDown();
  }
  void dressToWin() {
    for (const char* name : {"Dress", "Hair", "NeckLace", "Bangels"}) choose(categoryNamed(name), 14);
  }
  // A new process on the same machine, with nothing saved yet.
  void freshStart() {
    Tov_SaveLoad::DeleteProgress();
    resetRecords();
    engine::random().seed(1);
  }
  engine::RecordingHaptics* haptics = new engine::RecordingHaptics();
  engine::ScopedService<engine::Haptics> hapticsService{std::unique_ptr<engine::Haptics>(haptics)};
};

// A whole contest, from the slide-in to the counted award, under both
// settings: the same screens at the same frames, the same coins and the same
// sounds in the same order; only the model's way there differs, and reduced
// confetti shows (and pops) with nothing flying.
TEST_F(ContestSettingsTest, ReduceMotionKeepsEveryWaitAndAward) {
  struct Run {
    int slideFrames = 0;  // frames where the model stood between its start and its target
    int resultFrame = -1;
    int completeFrame = -1;
    int coins = 0;
    engine::Vec3 modelAt;
    std::size_t confettiFlying = 0;  // the most confetti alive in any frame
    std::vector<std::string> sounds;  // every clip, in order
  };
  Run runs[2];
  for (bool reduced : {false, true}) {
    engine::setReduceMotion(reduced);
    freshStart();
    Mode& m = build();
    withSounds();
    // The scenes' confetti: a stream with its pop.
    auto& confetti = m.Confetti->addComponent<engine::ParticleEffect>();
    confetti.burst = false;
    confetti.loop = true;
    auto& pop = m.Confetti->addComponent<engine::SoundSource>();
    pop.clip = "confetti_pop";
    pop.playOnAwake = true;
    const std::size_t soundsBefore = engine::nullAudio()->played().size();
    engine::Object& model = m.CharactorMover->object();
    dressToWin();
    m.Submit();
    Run& r = runs[reduced];
    for (int frame = 0; frame < 60 * 22; ++frame) {
      const engine::Vec3 before = model.localPosition;
      engine.frame(kStep);
      const engine::Vec3 now = model.localPosition;
      // A reduced slide jumps in one frame; a real one takes many small steps.
      if (now != before && (std::abs(now.x - before.x) < 30 && std::abs(now.y - before.y) < 30)) ++r.slideFrames;
      if (r.resultFrame < 0 && m.decisionPanel->activeSelf()) r.resultFrame = frame;
      if (r.completeFrame < 0 && m.LevelComplete->activeSelf()) r.completeFrame = frame;
      r.confettiFlying = std::max(r.confettiFlying, confetti.particles().size());
    }
    r.coins = SaveData::Instance().Coins;
    r.modelAt = model.localPosition;
    const auto& played = engine::nullAudio()->played();
    for (std::size_t i = soundsBefore; i < played.size(); ++i) r.sounds.push_back(played[i].clip);
    EXPECT_TRUE(m.Confetti->activeSelf());
    engine::destroy(m.object());
    engine.frame(kStep);
  }
  EXPECT_GT(runs[0].slideFrames, 10);
  EXPECT_EQ(runs[1].slideFrames, 0);
  EXPECT_GT(runs[0].resultFrame, 0);
  EXPECT_EQ(runs[1].resultFrame, runs[0].resultFrame);
  EXPECT_EQ(runs[1].completeFrame, runs[0].completeFrame);
  EXPECT_EQ(runs[0].coins, contest::kWinCoins);
  EXPECT_EQ(runs[1].coins, runs[0].coins);
  EXPECT_EQ(runs[1].modelAt, runs[0].modelAt);
  EXPECT_GT(runs[0].confettiFlying, 0u);
  EXPECT_EQ(runs[1].confettiFlying, 0u);
  EXPECT_NE(std::find(runs[0].sounds.begin(), runs[0].sounds.end(), "confetti_pop"), runs[0].sounds.end());
  EXPECT_EQ(runs[1].sounds, runs[0].sounds);
}

// A buzz for a won contest and for an unlock, none for a loss, and none at
// all with vibration off.
TEST_F(ContestSettingsTest, WinsAndUnlocksBuzzOnlyWithVibrationOn) {
  author = [](int category, int i) { return Authoring{.locked = category == 0 && i == 5, .coins = true, .price = 100}; };
  for (bool vibration : {true, false}) {
    SCOPED_TRACE(vibration);
    haptics->buzzes.clear();
    freshStart();
    SaveData::Instance().isVibration = vibration;
    SaveData::Instance().Coins = 100;
    Mode& m = build();
    m.SelectedCatagory(0);
    m.lists[0][5]->itemBtn->press();
    m.CoinUnlock();
    ASSERT_FALSE(m.lists[0][5]->isLocked);
    EXPECT_EQ(haptics->buzzes.size(), vibration ? 1u : 0u);
    dressToWin();
    m.Submit();
    run(20);
    EXPECT_TRUE(m.WinerPanel->activeSelf());
    EXPECT_EQ(haptics->buzzes.size(), vibration ? 2u : 0u);
    engine::destroy(m.object());
    engine.frame(kStep);
  }
}

}  // namespace
}  // namespace contest_test
