#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/data/clone.h"
#include "platform/media/audio.h"
#include "platform/media/media_components.h"
#include "platform/media/music.h"
#include "platform/media/sound_source.h"

using engine::AudioBackend;
using engine::Music;
using engine::Object;
using engine::SoundSource;

namespace {

constexpr double kStep = 1.0 / 60.0;
const std::filesystem::path kContent = RUNWAY_TEST_CONTENT;

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::setLogToStdout(false);
    engine::registerMediaComponents();
    ASSERT_EQ(engine::initAudio(AudioBackend::Null, kContent), AudioBackend::Null);
    null = engine::nullAudio();
  }
  void TearDown() override { engine::shutdownAudio(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) e.frame(kStep);
  }
  SoundSource& source(const std::string& clip, bool active = true) {
    auto o = std::make_unique<Object>(clip + "Sfx");
    o->setActive(active);
    auto& s = o->addComponent<SoundSource>();
    s.clip = clip;
    e.addToScene(std::move(o));
    return s;
  }
  engine::Engine e;
  engine::NullAudio* null = nullptr;
};

TEST(ClipLength, ReadFromWavAndOggHeaders) {
  const auto wav = std::filesystem::temp_directory_path() / "runway-clip-length.wav";
  {
    // 0.5 s of 8 kHz mono 16-bit silence.
    const std::uint32_t rate = 8000, bytes = 8000;
    auto u32 = [](std::ofstream& f, std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::ofstream& f, std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    std::ofstream f(wav, std::ios::binary);
    f.write("RIFF", 4), u32(f, 36 + bytes), f.write("WAVEfmt ", 8), u32(f, 16), u16(f, 1), u16(f, 1);
    u32(f, rate), u32(f, rate * 2), u16(f, 2), u16(f, 16), f.write("data", 4), u32(f, bytes);
    f << std::string(bytes, '\0');
  }
  EXPECT_NEAR(engine::clipLengthSeconds(wav), 0.5, 1e-9);
  std::filesystem::remove(wav);
  EXPECT_NEAR(engine::clipLengthSeconds(kContent / "sounds/win.ogg"), 2.16, 0.01);
  EXPECT_NEAR(engine::clipLengthSeconds(kContent / "sounds/music_loop.ogg"), 16.0, 0.01);
  EXPECT_EQ(engine::clipLengthSeconds(kContent / "scenes/index.json"), 0.0);
  EXPECT_EQ(engine::clipLengthSeconds(kContent / "sounds/none.ogg"), 0.0);
}

TEST_F(AudioTest, SourcePlaysUntilItsClipEndsOrIsStopped) {
  SoundSource& coins = source("coins_count");  // 1.04 s
  coins.setVolume(0.5f);
  coins.play();
  ASSERT_EQ(null->played().size(), 1u);
  EXPECT_EQ(null->played()[0].clip, "coins_count");
  EXPECT_EQ(null->played()[0].volume, 0.5f);
  frames(60);
  EXPECT_TRUE(coins.isPlaying());
  frames(3);
  EXPECT_FALSE(coins.isPlaying());

  coins.loop = true;
  coins.play();
  frames(600);
  EXPECT_TRUE(coins.isPlaying());
  coins.stop();
  EXPECT_FALSE(coins.isPlaying());
  EXPECT_EQ(null->playingCount("coins_count"), 0);
}

// A long run plays sounds without end: the silent output keeps the last
// plays and the voices still sounding, not one entry per sound ever played.
TEST_F(AudioTest, ALongRunKeepsTheLastPlaysAndTheVoicesStillSounding) {
  const engine::VoiceId music = engine::audio().play("win", {.loop = true});
  engine::VoiceId last = 0;
  for (std::size_t i = 0; i < 2 * engine::NullAudio::kKeptPlays; ++i) {
    last = engine::audio().play("coin_tick", {});
    frames(60);  // longer than the tick
  }
  EXPECT_EQ(null->played().size(), engine::NullAudio::kKeptPlays);
  EXPECT_EQ(null->played().back().voice, last);
  EXPECT_EQ(null->voiceCount(), 2u) << "the music and the last tick";
  EXPECT_TRUE(engine::audio().isPlaying(music));
  EXPECT_FALSE(engine::audio().isPlaying(last));
}

TEST_F(AudioTest, PlayOnAwakeFollowsActivityAndACopyHasItsOwnVoice) {
  SoundSource& tick = source("coin_tick", false);
  tick.playOnAwake = true;
  tick.loop = true;
  EXPECT_TRUE(null->played().empty());
  tick.object().setActive(true);
  EXPECT_TRUE(tick.isPlaying());

  auto copy = engine::cloneObject(tick.object());
  auto* twin = e.addToScene(std::move(copy))->getComponent<SoundSource>();
  ASSERT_NE(twin, nullptr);
  EXPECT_EQ(null->playingCount("coin_tick"), 2);
  twin->stop();
  EXPECT_TRUE(tick.isPlaying());

  tick.object().setActive(false);  // a hidden element falls silent
  EXPECT_FALSE(tick.isPlaying());
  e.destroy(twin->object());
  frames(1);
  EXPECT_EQ(null->playingCount("coin_tick"), 0);
}

// Two holders of the engine's sound pause (an ad, a dialog) and the app's own
// switch: the sound comes back only when none of them holds it.
TEST_F(AudioTest, EnginePauseHoldsSilenceUntilTheLastHolderLetsGo) {
  engine::bindAudioPause(e);
  SoundSource& music = source("win");
  music.play();
  Object& holders = *e.addToScene(std::make_unique<Object>("holders"));
  struct Holder : engine::Component {};
  Holder& ad = holders.addComponent<Holder>();
  Holder& dialog = holders.createChild("dialog")->addComponent<Holder>();
  const engine::VoiceId voice = null->played()[0].voice;

  e.holdPause(ad, {.gameTime = false, .audio = true});
  e.holdPause(dialog);
  engine::audio().setPaused(true);
  e.releasePause(ad);
  engine::audio().setPaused(false);
  EXPECT_TRUE(engine::audio().paused()) << "the dialog still holds it";
  EXPECT_EQ(null->audibleVolume(voice), 0.0f);
  e.destroy(dialog.object());
  frames(2);  // a destroyed holder lets go at the next frame
  EXPECT_FALSE(engine::audio().paused());
  EXPECT_GT(null->audibleVolume(voice), 0.0f);
}

TEST_F(AudioTest, GlobalPauseHoldsEveryVoiceAndVolumeScalesThem) {
  SoundSource& win = source("win");  // 2.16 s
  win.setVolume(0.8f);
  win.play();
  frames(60);
  // The ads' silence: pause, then volume 0.
  engine::audio().setPaused(true);
  engine::audio().setMasterVolume(0.0f);
  SoundSource& click = source("click");
  click.play();  // started while silenced: held too
  EXPECT_EQ(null->audibleVolume(null->played()[0].voice), 0.0f);
  frames(600);
  EXPECT_TRUE(win.isPlaying());
  EXPECT_TRUE(click.isPlaying());
  // ...and the restore: pause off, volume 1.
  engine::audio().setPaused(false);
  engine::audio().setMasterVolume(1.0f);
  EXPECT_FLOAT_EQ(null->audibleVolume(null->played()[0].voice), 0.8f);
  frames(5);
  EXPECT_FALSE(click.isPlaying());  // its 0.07 s ran only after the restore
  frames(60);
  EXPECT_TRUE(win.isPlaying());
  frames(20);
  EXPECT_FALSE(win.isPlaying());
}

TEST_F(AudioTest, BadInputIsLoggedAndHarmless) {
  engine::clearRecentLogLines();
  SoundSource& missing = source("no_such_sound");
  missing.play();
  missing.play();
  EXPECT_FALSE(missing.isPlaying());
  EXPECT_TRUE(null->played().empty());
  int reports = 0;
  for (const auto& line : engine::recentLogLines()) reports += line.find("no_such_sound") != std::string::npos;
  EXPECT_EQ(reports, 1);

  engine::audio().setMasterVolume(1.5f);
  EXPECT_EQ(engine::audio().masterVolume(), 1.0f);
  engine::audio().setMasterVolume(-2.0f);
  EXPECT_EQ(engine::audio().masterVolume(), 0.0f);
  missing.setVolume(NAN);
  EXPECT_EQ(missing.volume(), 1.0f);
  EXPECT_TRUE(engine::logContains("between 0 and 1"));
  EXPECT_TRUE(engine::logContains("outside 0..1"));
}

// The real mixer on SDL's dummy driver: no sound card needed, and nothing
// here depends on how fast the device consumes samples.
TEST(SdlAudio, PlaysPausesAndStopsOnTheMixer) {
  engine::setLogToStdout(false);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  engine::Engine e;
  if (engine::initAudio(AudioBackend::Sdl, kContent) != AudioBackend::Sdl)
    GTEST_SKIP() << "no SDL audio device here";
  engine::Audio& a = engine::audio();
  const engine::VoiceId music = a.play("music_loop", {0.5f, true});
  const engine::VoiceId click = a.play("click", {1.0f, false});
  ASSERT_NE(music, 0u);
  ASSERT_NE(click, 0u);
  EXPECT_NE(music, click);
  EXPECT_TRUE(a.isPlaying(music));
  a.setPaused(true);
  a.setMasterVolume(0.0f);
  EXPECT_TRUE(a.isPlaying(music));  // held, not ended
  a.setPaused(false);
  a.setMasterVolume(1.0f);
  a.stop(music);
  EXPECT_FALSE(a.isPlaying(music));
  EXPECT_EQ(a.play("no_such_sound", {}), 0u);
  engine::shutdownAudio();
  EXPECT_EQ(engine::audio().backend(), AudioBackend::Null);
}

// A device that cannot be opened falls back to the silent output at once; the
// audio subsystem is released aside, and a later open of a working device
// (which has to initialise it again) still succeeds.
TEST(SdlAudio, FailedOpenFallsBackToSilenceAndAudioReopensAfterwards) {
  engine::setLogToStdout(false);
  engine::Engine e;
  struct Case {
    const char* driver;
    const char* why;
  };
  const Case cases[] = {
      {"disk", "the driver starts but its output file cannot be written"},
      {"no_such_driver", "the driver does not exist"},
  };
  setenv("SDL_DISKAUDIOFILE", "/nonexistent-dir/sound.raw", 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    setenv("SDL_AUDIODRIVER", c.driver, 1);
    engine::clearRecentLogLines();
    ASSERT_EQ(engine::initAudio(AudioBackend::Sdl, kContent), AudioBackend::Null);
    ASSERT_NE(engine::nullAudio(), nullptr);
    EXPECT_TRUE(engine::logContains("playing silently"));
    const engine::VoiceId click = engine::audio().play("click", {});
    EXPECT_NE(click, 0u);
    EXPECT_TRUE(engine::audio().isPlaying(click));

    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (engine::initAudio(AudioBackend::Sdl, kContent) != AudioBackend::Sdl) {
      engine::shutdownAudio();
      GTEST_SKIP() << "no SDL dummy audio driver here";
    }
    EXPECT_NE(engine::audio().play("click", {}), 0u);
    engine::shutdownAudio();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "every open of the subsystem is matched by a release";
  }
  unsetenv("SDL_DISKAUDIOFILE");
  unsetenv("SDL_AUDIODRIVER");
}

// Without the sound library the game plays silently, by either way of
// opening the device: one clear log line, every voice kept on the silent
// output (heard by no one), nothing that crashes.
TEST(SdlAudio, MissingSoundLibraryLeavesTheGameSilent) {
  engine::setLogToStdout(false);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  engine::setSoundLibraryName("libno-such-sound-library.so.0");
  struct Case {
    const char* how;
    bool afterFirstFrame;
  };
  for (const Case c : {Case{"opened at once", false}, Case{"opened after the first frame", true}}) {
    SCOPED_TRACE(c.how);
    engine::Engine e;
    engine::clearRecentLogLines();
    if (c.afterFirstFrame) {
      engine::openAudioAfterFirstFrame(e, kContent);
      for (int i = 0; i < 2; ++i) e.frame(kStep);
      engine::awaitAudioLoad();
      for (int i = 0; i < 2; ++i) e.frame(kStep);
    } else {
      EXPECT_EQ(engine::initAudio(AudioBackend::Sdl, kContent), AudioBackend::Null);
    }
    ASSERT_NE(engine::nullAudio(), nullptr);
    int said = 0;
    for (const auto& line : engine::recentLogLines())
      said += line.find("libno-such-sound-library.so.0 could not be loaded") != std::string::npos &&
              line.find("playing silently") != std::string::npos;
    EXPECT_EQ(said, 1);
    const engine::VoiceId click = engine::audio().play("click", {});
    EXPECT_NE(click, 0u);
    engine::audio().stop(click);
    engine::audio().stopAll();
    engine::shutdownAudio();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "no device was asked for";
  }
  engine::setSoundLibraryName("libSDL2_mixer-2.0.so.0");
  unsetenv("SDL_AUDIODRIVER");
}

// The device opened after the first frame takes on what the silent output
// was told meanwhile, and the music asked for before then starts on it. One
// shut down while the library still loads opens nothing.
TEST(SdlAudio, OpenedAfterTheFirstFrameKeepsTheSettingsAndStartsTheMusic) {
  engine::setLogToStdout(false);
  engine::registerMediaComponents();
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (engine::initAudio(AudioBackend::Sdl, kContent) != AudioBackend::Sdl) {
    engine::shutdownAudio();
    GTEST_SKIP() << "no SDL dummy audio driver here";
  }
  engine::Engine e;
  engine::openAudioAfterFirstFrame(e, kContent);
  EXPECT_EQ(engine::audio().backend(), AudioBackend::Null);
  auto o = std::make_unique<Object>("BgMusic");
  o->addComponent<Music>().clip = "music_loop";
  e.addToScene(std::move(o));
  engine::audio().setKindOn(engine::SoundKind::Effect, false);
  engine::audio().setMasterVolume(0.25f);
  engine::audio().setPaused(true);
  e.frame(kStep);  // the first frame: nothing loads yet
  EXPECT_EQ(engine::audio().backend(), AudioBackend::Null);
  e.frame(kStep);
  engine::awaitAudioLoad();
  e.frame(kStep);  // opens the device
  ASSERT_EQ(engine::audio().backend(), AudioBackend::Sdl);
  EXPECT_FALSE(engine::audio().kindOn(engine::SoundKind::Effect));
  EXPECT_TRUE(engine::audio().kindOn(engine::SoundKind::Music));
  EXPECT_EQ(engine::audio().masterVolume(), 0.25f);
  EXPECT_TRUE(engine::audio().paused());
  e.frame(kStep);
  ASSERT_NE(Music::current(), nullptr);
  EXPECT_TRUE(Music::current()->isPlaying());

  engine::openAudioAfterFirstFrame(e, kContent);
  for (int i = 0; i < 2; ++i) e.frame(kStep);
  engine::shutdownAudio();
  for (int i = 0; i < 2; ++i) e.frame(kStep);
  EXPECT_EQ(engine::audio().backend(), AudioBackend::Null);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  unsetenv("SDL_AUDIODRIVER");
}

// --- background music ---

std::unique_ptr<Object> sceneWithMusic(const std::string& clip) {
  auto root = std::make_unique<Object>("root");
  root->createChild("Title");
  Object* m = root->createChild("BgMusic");
  m->addComponent<Music>().clip = clip;
  return root;
}

TEST_F(AudioTest, MusicSurvivesSceneLoadsAndIsNeverDoubled) {
  e.setSceneList({"Splash", "MyMainMenu", "Contest"});
  e.setSceneSource([](const std::string& name) {
    return sceneWithMusic(name == "Contest" ? "win" : "music_loop");
  });
  ASSERT_TRUE(e.loadSceneNow("Splash"));
  Music* first = Music::current();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->isPlaying());

  for (const char* next : {"MyMainMenu", "Splash", "MyMainMenu"}) {
    e.loadScene(next);
    frames(2);
    EXPECT_EQ(e.activeSceneName(), next);
    EXPECT_EQ(Music::current(), first);
    EXPECT_EQ(null->playingCount("music_loop"), 1);
  }
  EXPECT_EQ(null->played().size(), 1u);  // never restarted
  EXPECT_EQ(e.persistentRoot().getComponentsInChildren<Music>().size(), 1u);
  EXPECT_EQ(e.sceneRoot().getComponentsInChildren<Music>().size(), 0u);

  // A scene with another track takes over.
  e.loadScene("Contest");
  frames(2);
  EXPECT_EQ(null->playingCount("music_loop"), 0);
  EXPECT_EQ(null->playingCount("win"), 1);
  EXPECT_EQ(e.persistentRoot().getComponentsInChildren<Music>().size(), 1u);
}

TEST_F(AudioTest, DuplicateMusicSharingAnObjectStaysSilentWithoutTakingItsObject) {
  e.setSceneList({"A", "B"});
  e.setSceneSource([](const std::string& name) {
    auto root = sceneWithMusic("music_loop");
    if (name == "B") {
      Object* canvas = root->createChild("Canvas");
      canvas->createChild("Button");
      canvas->addComponent<Music>().clip = "music_loop";
    }
    return root;
  });
  ASSERT_TRUE(e.loadSceneNow("A"));
  e.loadScene("B");
  frames(2);
  EXPECT_NE(e.find("Canvas/Button"), nullptr);
  EXPECT_EQ(null->playingCount("music_loop"), 1);
  EXPECT_TRUE(engine::logContains("Give the music an object of its own"));
}

}  // namespace

// The player's two switches, each on its own: a kind switched off starts
// nothing and falls silent at once; the other kind plays on.
TEST_F(AudioTest, AKindSwitchedOffPlaysNothingAndStopsAtOnce) {
  struct Case {
    engine::SoundKind off;
    bool effectPlays, musicPlays;
  };
  for (Case c : {Case{engine::SoundKind::Effect, false, true}, Case{engine::SoundKind::Music, true, false}}) {
    SCOPED_TRACE(static_cast<int>(c.off));
    ASSERT_EQ(engine::initAudio(AudioBackend::Null, kContent), AudioBackend::Null);
    null = engine::nullAudio();
    SoundSource& effect = source("coin_tick");
    effect.loop = true;
    auto bg = std::make_unique<Object>("Bg");
    Music& music = bg->addComponent<Music>();
    music.clip = "music_loop";
    music.playOnAwake = false;
    e.addToScene(std::move(bg));
    effect.play();
    music.play();
    ASSERT_TRUE(effect.isPlaying() && music.isPlaying());

    engine::audio().setKindOn(c.off, false);
    EXPECT_EQ(effect.isPlaying(), c.effectPlays);
    EXPECT_EQ(music.isPlaying(), c.musicPlays);
    const std::size_t before = null->played().size();
    effect.play();
    music.play();
    frames(2);
    EXPECT_EQ(null->played().size(), before + 1);  // only the kind still on started again
    EXPECT_EQ(effect.isPlaying(), c.effectPlays);
    EXPECT_EQ(music.isPlaying(), c.musicPlays);
    engine::audio().setKindOn(c.off, true);
    effect.stop();
    music.stop();
    e.destroy(effect.object());
    e.destroy(music.object());
    frames(1);
  }
}

// Music asked for while it is off starts, from the top, the frame after the
// player turns it on; music stopped meanwhile does not.
TEST_F(AudioTest, MusicComesBackWhenTurnedOnUnlessStoppedMeanwhile) {
  for (bool stoppedMeanwhile : {false, true}) {
    SCOPED_TRACE(stoppedMeanwhile);
    ASSERT_EQ(engine::initAudio(AudioBackend::Null, kContent), AudioBackend::Null);
    null = engine::nullAudio();
    engine::audio().setKindOn(engine::SoundKind::Music, false);
    auto bg = std::make_unique<Object>("Bg");
    bg->addComponent<Music>().clip = "music_loop";  // plays on awake
    Music& music = *e.addToScene(std::move(bg))->getComponent<Music>();
    frames(3);
    EXPECT_TRUE(null->played().empty());
    if (stoppedMeanwhile) music.stop();

    engine::audio().setKindOn(engine::SoundKind::Music, true);
    frames(1);
    EXPECT_EQ(music.isPlaying(), !stoppedMeanwhile);
    EXPECT_EQ(null->playingCount("music_loop"), stoppedMeanwhile ? 0 : 1);
    // Off and on again within one frame: still one track, playing.
    engine::audio().setKindOn(engine::SoundKind::Music, false);
    engine::audio().setKindOn(engine::SoundKind::Music, true);
    frames(1);
    EXPECT_EQ(null->playingCount("music_loop"), stoppedMeanwhile ? 0 : 1);
    e.destroy(music.object());
    frames(1);
  }
}
