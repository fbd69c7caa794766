// The settings panel: its switches are saved, hold across a restart and are
// honoured before the progress is loaded.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../progress/progress_fixture.h"
#include "game/game_components.h"
#include "game/settings/player_settings.h"
#include "game/settings/settings_panel.h"
#include "platform/core/engine.h"
#include "platform/media/audio.h"
#include "platform/media/sound_source.h"
#include "platform/motion/tween.h"
#include "platform/platform_components.h"
#include "platform/services/preferences.h"
#include "platform/services/storage.h"

namespace settings_test {
namespace {

namespace fs = std::filesystem;

class SettingsPanelTest : public progress_test::ProgressTest {
 protected:
  void SetUp() override {
    ProgressTest::SetUp();
    engine::registerPlatformComponents();
    runway::registerGameComponents();
    engine::resetPreferencesForTesting();
    engine::initAudio(engine::AudioBackend::Null, RUNWAY_TEST_CONTENT);
  }
  void TearDown() override {
    engine::setReduceMotion(false);
    engine::resetPreferencesForTesting();
    engine::shutdownAudio();
    ProgressTest::TearDown();
  }
  SettingsPanel& panel() {
    auto root = std::make_unique<engine::Object>("Settings");
    auto& p = root->addComponent<SettingsPanel>();
    engine::Object* shown = root->createChild("Panel");
    shown->setActive(false);
    p.panel = shown;
    p.musicToggle = &shown->createChild("Music")->addComponent<engine::Image>();
    engine.addToScene(std::move(root));
    return p;
  }
  // The game starting again on this data folder: nothing in memory.
  void restart() {
    resetRecords();
    engine::resetPreferencesForTesting();
    engine::setReduceMotion(false);
    engine::initAudio(engine::AudioBackend::Null, RUNWAY_TEST_CONTENT);
    player_settings::ApplyStored();
  }
  static bool on(engine::SoundKind kind) { return engine::audio().kindOn(kind); }

  engine::Engine engine;
};

TEST_F(SettingsPanelTest, SwitchesAreSavedAndHoldAcrossARestart) {
  SettingsPanel& p = panel();
  p.Open();
  EXPECT_TRUE(p.isOpen());
  EXPECT_EQ(p.musicToggle->sprite, "ui/toggle_on");
  p.ToggleSound();
  p.ToggleMusic();
  p.ToggleVibration();
  p.ToggleReduceMotion();
  EXPECT_EQ(p.musicToggle->sprite, "ui/toggle_off");
  EXPECT_FALSE(on(engine::SoundKind::Effect) || on(engine::SoundKind::Music));
  // In the save file at once; reduce motion in the preferences, not the save file.
  const std::string saved = saveBytes();
  for (const char* member : {"\"isSound\": false", "\"isMusic\": false", "\"isVibration\": false"})
    EXPECT_NE(saved.find(member), std::string::npos) << member;
  EXPECT_EQ(saved.find("ReduceMotion"), std::string::npos);
  EXPECT_NE(engine::testkit::bytesOnDisk(folder / "prefs.json").find("\"ReduceMotion\": 1"), std::string::npos);
  p.Close();
  EXPECT_FALSE(p.isOpen());

  restart();
  // Honoured from the start, before any screen loads the progress.
  EXPECT_FALSE(GameManager::Instance().Initialized);
  EXPECT_FALSE(on(engine::SoundKind::Effect) || on(engine::SoundKind::Music));
  EXPECT_TRUE(engine::reduceMotion());
  EXPECT_TRUE(engine::logContains("Player settings: sound off, music off, vibration off, reduce motion on."));
  auto sfx = std::make_unique<engine::Object>("Sfx");
  auto& click = sfx->addComponent<engine::SoundSource>();
  click.clip = "click";
  engine.addToScene(std::move(sfx));
  click.play();
  EXPECT_TRUE(engine::nullAudio()->played().empty());

  // Back on: saved, and the next start plays again.
  SettingsPanel& again = panel();
  again.Open();
  again.ToggleSound();
  again.ToggleMusic();
  restart();
  EXPECT_TRUE(on(engine::SoundKind::Effect) && on(engine::SoundKind::Music));
}

// Where the start reads the switches from; it never changes the files.
TEST_F(SettingsPanelTest, TheStartReadsTheSwitchesWithoutLoadingOrTouchingTheFiles) {
  struct Case {
    const char* name;
    const char* main;    // null: no file
    const char* backup;  // null: no file
    bool music;
  };
  const Case cases[] = {
      {"nothing saved", nullptr, nullptr, true},
      {"the main file", R"({"isMusic": false})", R"({"isMusic": true})", false},
      {"a torn main file, a good backup", R"({"isMusic": fa)", R"({"isMusic": false})", false},
      {"a wrong type in the main file", R"({"isMusic": "no"})", nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tov_SaveLoad::DeleteProgress();
    fs::path backup = savePath();
    backup += ".bak";
    if (c.main) engine::writeWholeText(savePath(), c.main);
    if (c.backup) engine::writeWholeText(backup, c.backup);
    restart();
    EXPECT_EQ(on(engine::SoundKind::Music), c.music);
    EXPECT_TRUE(on(engine::SoundKind::Effect));
    EXPECT_FALSE(GameManager::Instance().Initialized);
    EXPECT_EQ(fs::exists(savePath()), c.main != nullptr);
    if (c.main) {
      EXPECT_EQ(saveBytes(), c.main);
    }
    EXPECT_TRUE(asideFiles().empty());
  }
}

// The main menu comes before any screen that loads the progress: a switch
// flipped there must save the player's record, not a fresh one over it.
TEST_F(SettingsPanelTest, ASwitchBeforeTheProgressIsLoadedKeepsTheCoins) {
  SaveData::Instance().Coins = 4321;
  Tov_SaveLoad::SaveProgress();
  resetRecords();
  SettingsPanel& p = panel();
  p.Open();
  p.ToggleMusic();
  EXPECT_EQ(SaveData::Instance().Coins, 4321);
  EXPECT_NE(saveBytes().find("\"Coins\": 4321"), std::string::npos);
  EXPECT_NE(saveBytes().find("\"isMusic\": false"), std::string::npos);
}

// The save file can change after the start read its switches (a backup taken
// in, a file set aside); the first load of the progress puts them on the output again.
TEST_F(SettingsPanelTest, TheFirstLoadOfTheProgressPutsItsSwitchesOnTheOutput) {
  SaveData::Instance().isMusic = false;
  Tov_SaveLoad::SaveProgress();
  resetRecords();
  ASSERT_TRUE(on(engine::SoundKind::Music));
  GameManager::LoadProgressOnce();
  EXPECT_FALSE(on(engine::SoundKind::Music));
  EXPECT_TRUE(on(engine::SoundKind::Effect));
}

}  // namespace
}  // namespace settings_test
