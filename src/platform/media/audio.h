#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;

// Which sound output the game uses: SDL_mixer on the real audio device, or a
// silent one for headless runs and tests that records what would play.
enum class AudioBackend { Sdl, Null };

// One playing clip; 0 names none.
using VoiceId = std::uint64_t;

// What a clip is to the player, who can switch each kind off: the game's
// effects or its background music.
enum class SoundKind { Effect, Music };

struct PlayOptions {
  float volume = 1.0f;  // 0..1, multiplied by the global output volume
  bool loop = false;    // play until stopped
  SoundKind kind = SoundKind::Effect;
};

// The sound output. Clips are named as in scene files: a path under
// content/sounds without extension ("ui/click"); .ogg is tried, then .wav.
// Main thread only.
class Audio {
 public:
  virtual ~Audio() = default;
  static std::unique_ptr<Audio> makeDefault();  // the locator's: silent, knows no clips

  virtual AudioBackend backend() const = 0;
  // Starts a clip. Returns 0, after logging why, when it cannot play
  // (unknown clip, undecodable file, every channel busy), and quietly when
  // its kind is switched off.
  VoiceId play(const std::string& clip, PlayOptions options);
  virtual void stop(VoiceId voice) = 0;
  // True from play until the clip ends or is stopped; a voice held by the
  // global pause still counts as playing.
  virtual bool isPlaying(VoiceId voice) const = 0;
  virtual void setVolume(VoiceId voice, float volume) = 0;
  virtual void stopAll() = 0;

  // Global pause: every voice holds where it is, and voices started while
  // paused start held. Game code pauses through the engine's pause holds
  // (Engine::holdPause), which drive setHeld; setPaused is the app's own
  // switch (the window losing focus). Sound plays when neither holds it.
  void setPaused(bool paused);
  void setHeld(bool held);
  bool paused() const { return paused_ || held_; }
  // Global output volume, 0..1 (out-of-range values are clamped and logged).
  void setMasterVolume(float volume);
  float masterVolume() const { return master_; }

  // The player's switches: a kind switched off starts no voice, and
  // switching it off stops its voices at once. Every clip goes through play,
  // so this is the one place they are honoured. Both are on at start.
  void setKindOn(SoundKind kind, bool on);
  bool kindOn(SoundKind kind) const { return kindOn_[static_cast<std::size_t>(kind)]; }

  const std::filesystem::path& contentDir() const { return contentDir_; }

  // Takes on what the game and the player set on the output this one
  // replaces: the switches of each kind, the global volume and the pause.
  void takeSettingsFrom(const Audio& previous);

 protected:
  explicit Audio(std::filesystem::path contentDir) : contentDir_(std::move(contentDir)) {}
  // Starts a clip for play, whose kind is on.
  virtual VoiceId start(const std::string& clip, PlayOptions options) = 0;
  virtual void applyPaused(bool paused) = 0;
  virtual void applyMasterVolume(float volume) = 0;
  // The file of a clip, or empty after logging (once per clip) that there is none.
  std::filesystem::path resolveClip(const std::string& clip);
  // Keeps a volume in 0..1; a value outside (or NaN) is logged, naming `what`.
  static float clampVolume(float volume, const std::string& what);

 private:
  std::filesystem::path contentDir_;
  std::vector<std::string> reportedMissing_;
  std::array<bool, 2> kindOn_{true, true};
  // The kind of each voice started and not yet seen to end, for switching a kind off.
  std::map<VoiceId, SoundKind> kinds_;
  void applyPause(bool manual, bool held);
  bool paused_ = false;
  bool held_ = false;
  float master_ = 1.0f;
};

// The silent output: keeps the voices' bookkeeping on the frame clock's real
// time so headless runs behave like the real thing (a one-shot clip ends
// after its length, read from the file), and records every play for tests.
class NullAudio : public Audio {
 public:
  struct Played {
    VoiceId voice;
    std::string clip;
    float volume;
    bool loop;
    SoundKind kind;
  };

  explicit NullAudio(std::filesystem::path contentDir) : Audio(std::move(contentDir)) {}

  AudioBackend backend() const override { return AudioBackend::Null; }
  void stop(VoiceId voice) override;
  bool isPlaying(VoiceId voice) const override;
  void setVolume(VoiceId voice, float volume) override;
  void stopAll() override;

  // The successful plays since start-up, oldest first: the last kKeptPlays
  // of them, as a long run plays sounds without end.
  static constexpr std::size_t kKeptPlays = 512;
  const std::deque<Played>& played() const { return played_; }
  // Voices started and not stopped: ended one-shots are forgotten at the next start.
  std::size_t voiceCount() const { return voices_.size(); }
  // Voices of the clip playing now.
  int playingCount(const std::string& clip) const;
  // The volume a voice would sound at now (its own × global, 0 while paused).
  float audibleVolume(VoiceId voice) const;

 protected:
  VoiceId start(const std::string& clip, PlayOptions options) override;
  void applyPaused(bool paused) override;
  void applyMasterVolume(float) override {}

 private:
  struct Voice {
    std::string clip;
    float volume;
    bool loop;
    double length;       // seconds; 0 when unknown (plays until stopped)
    double startedAt;    // frame clock real time
    double heldFor = 0;  // seconds spent held by the global pause
    double heldSince = 0;
  };
  double elapsed(const Voice& v) const;

  std::map<VoiceId, Voice> voices_;
  std::deque<Played> played_;
  std::map<std::string, double> lengths_;
};

// Starts the sound output. Sdl falls back to Null (with a log line) when no
// audio device can be opened, without waiting for SDL's audio to shut down
// (that finishes aside). Returns the backend in use. Calling it again
// replaces the output (tests do, for a clean record).
AudioBackend initAudio(AudioBackend wanted, const std::filesystem::path& contentDir);
// Starts the silent output now and the real one after the first frame has
// been shown: loading the sound library and opening its device would hold
// that frame up by milliseconds a player waits. Until then (and for good when
// the library cannot be loaded or no device opens, said in the log) the game
// plays silently: effects asked for meanwhile are not heard, the music starts
// once the device is open. The output opened takes on the silent one's
// settings. Call shutdownAudio before the engine goes.
void openAudioAfterFirstFrame(Engine& engine, const std::filesystem::path& contentDir);
// Waits until a library load openAudioAfterFirstFrame started is done; the
// device is then opened by the next frame (tests).
void awaitAudioLoad();
// The file the sound library is loaded from on the desktop (tests name one
// that is not there); the next open loads it again.
void setSoundLibraryName(std::string name);
// Stops every voice and closes the device; audio() is a silent output again.
void shutdownAudio();
// The output in the service locator; a silent one (that knows no clips) before initAudio.
Audio& audio();
// The current output when it is the silent one (tests), else null.
NullAudio* nullAudio();

// Makes the engine's audio pause holds pause and resume the current output.
void bindAudioPause(Engine& engine);

// Seconds of sound in a WAV or Ogg Vorbis file, read from its headers; 0 when
// the file cannot be read or is neither.
double clipLengthSeconds(const std::filesystem::path& file);

}  // namespace engine
