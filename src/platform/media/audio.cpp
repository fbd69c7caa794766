#include "platform/media/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>
#include <unordered_map>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/service_locator.h"
#include "platform/core/threads.h"

namespace engine {
namespace {


// Unique across outputs, so a source still holding a voice of a replaced
// output cannot stop a voice of the new one.
VoiceId nextVoiceId() {
  static VoiceId next = 1;
  return next++;
}

double frameRealTime() { return Engine::hasCurrent() ? Engine::current().clock().realTime : 0.0; }

std::uint32_t le32(const unsigned char* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
         std::uint32_t(p[3]) << 24;
}

std::uint64_t le64(const unsigned char* p) {
  return std::uint64_t(le32(p)) | std::uint64_t(le32(p + 4)) << 32;
}

double wavLength(const std::vector<unsigned char>& b) {
  std::uint32_t byteRate = 0;
  for (std::size_t at = 12; at + 8 <= b.size();) {
    const std::uint32_t size = le32(&b[at + 4]);
    if (std::memcmp(&b[at], "fmt ", 4) == 0 && at + 20 <= b.size()) byteRate = le32(&b[at + 16]);
    if (std::memcmp(&b[at], "data", 4) == 0)
      return byteRate ? double(std::min<std::size_t>(size, b.size() - at - 8)) / byteRate : 0.0;
    at += 8 + size + (size & 1);
  }
  return 0.0;
}

// The identification header (in the first page) gives the sample rate; the
// last page's granule position is the number of samples.
double oggLength(const std::vector<unsigned char>& b) {
  const unsigned char* id = nullptr;
  for (std::size_t i = 0; i + 16 <= b.size() && i < 512; ++i)
    if (b[i] == 1 && std::memcmp(&b[i + 1], "vorbis", 6) == 0) {
      id = &b[i];
      break;
    }
  if (!id) return 0.0;
  const std::uint32_t rate = le32(id + 12);
  if (rate == 0 || b.size() < 27) return 0.0;
  for (std::size_t i = b.size() - 27 + 1; i-- > 0;)
    if (std::memcmp(&b[i], "OggS", 4) == 0) return double(le64(&b[i + 6])) / rate;
  return 0.0;
}

// --- SDL_mixer output -------------------------------------------------------

constexpr int kChannels = 24;

// Shutting SDL's audio down joins its device-watching thread, which sleeps in
// 100 ms steps: after a failed open the start would wait for it for nothing.
// So the shutdown runs on a thread of its own, and the subsystem's count is
// settled on the main thread once that is done (before audio opens again, at
// shutdown, or at exit). Only SDL_AudioQuit runs aside: it touches audio
// state alone, while the window opens the video subsystem meanwhile.
class AudioRelease {
 public:
  AudioRelease() = default;
  AudioRelease(const AudioRelease&) = delete;
  AudioRelease& operator=(const AudioRelease&) = delete;
  ~AudioRelease() { settle(); }

  void begin() {
    settle();
    if constexpr (!kHasThreads) {
      SDL_AudioQuit();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return;
    }
    worker_ = std::thread([] { SDL_AudioQuit(); });
  }
  // Waits for a shutdown still under way; nothing to wait for long after start.
  void settle() {
    if (!worker_.joinable()) return;
    worker_.join();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);  // SDL_AudioQuit is done: this only counts down
  }

 private:
  std::thread worker_;
};

AudioRelease& pendingRelease() {
  static AudioRelease release;
  return release;
}

int mixVolume(float v) { return static_cast<int>(std::lround(v * MIX_MAX_VOLUME)); }

class SdlAudio : public Audio {
 public:
  explicit SdlAudio(std::filesystem::path contentDir) : Audio(std::move(contentDir)) {}
  ~SdlAudio() override {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : chunks_)
      if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  bool open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      log(std::string("Sound: no audio device (") + SDL_GetError() + "); playing silently.");
      return false;
    }
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
      log(std::string("Sound: no Ogg Vorbis decoder (") + Mix_GetError() + "); .ogg clips will not play.");
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
      log(std::string("Sound: the audio device couldn't be opened (") + Mix_GetError() +
          "); playing silently.");
      Mix_Quit();
      pendingRelease().begin();
      return false;
    }
    Mix_AllocateChannels(kChannels);
    open_ = true;
    return true;
  }

  AudioBackend backend() const override { return AudioBackend::Sdl; }

 protected:
  VoiceId start(const std::string& clip, PlayOptions options) override {
    Mix_Chunk* chunk = load(clip);
    if (!chunk) return 0;
    const float volume = clampVolume(options.volume, "the volume of '" + clip + "'");
    int channel = -1;
    for (int c = 0; c < kChannels; ++c)
      if (!Mix_Playing(c)) {
        channel = c;
        break;
      }
    if (channel < 0) {
      log("Sound '" + clip + "' skipped: all " + std::to_string(kChannels) + " channels are busy.");
      return 0;
    }
    // Silent until held, so a paused game does not let the first samples through.
    Mix_Volume(channel, paused() ? 0 : mixVolume(volume));
    if (Mix_PlayChannel(channel, chunk, options.loop ? -1 : 0) < 0) {
      log("Sound '" + clip + "' couldn't play: " + Mix_GetError());
      return 0;
    }
    if (paused()) {
      Mix_Pause(channel);
      Mix_Volume(channel, mixVolume(volume));
    }
    const VoiceId id = nextVoiceId();
    voices_[static_cast<std::size_t>(channel)] = id;
    return id;
  }

 public:
  void stop(VoiceId voice) override {
    if (int c = channelOf(voice); c >= 0) {
      Mix_HaltChannel(c);
      voices_[static_cast<std::size_t>(c)] = 0;
    }
  }

  bool isPlaying(VoiceId voice) const override {
    const int c = channelOf(voice);
    return c >= 0 && Mix_Playing(c);
  }

  void setVolume(VoiceId voice, float volume) override {
    if (int c = channelOf(voice); c >= 0) Mix_Volume(c, mixVolume(clampVolume(volume, "a voice's volume")));
  }

  void stopAll() override {
    Mix_HaltChannel(-1);
    voices_.fill(0);
  }

 protected:
  void applyPaused(bool paused) override {
    if (paused)
      Mix_Pause(-1);
    else
      Mix_Resume(-1);
  }
  void applyMasterVolume(float volume) override { Mix_MasterVolume(mixVolume(volume)); }

 private:
  int channelOf(VoiceId voice) const {
    if (voice == 0) return -1;
    for (std::size_t c = 0; c < voices_.size(); ++c)
      if (voices_[c] == voice) return static_cast<int>(c);
    return -1;
  }

  Mix_Chunk* load(const std::string& clip) {
    if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    const std::filesystem::path file = resolveClip(clip);
    if (!file.empty()) {
      chunk = Mix_LoadWAV(file.string().c_str());
      if (!chunk) log("Sound '" + clip + "' couldn't be decoded from " + file.string() + ": " + Mix_GetError());
    }
    chunks_[clip] = chunk;  // a failure is remembered too, so it is reported once
    return chunk;
  }

  bool open_ = false;
  std::unordered_map<std::string, Mix_Chunk*> chunks_;
  std::array<VoiceId, kChannels> voices_{};  // what each channel plays
};

}  // namespace

// --- shared -----------------------------------------------------------------

std::unique_ptr<Audio> Audio::makeDefault() { return std::make_unique<NullAudio>(std::filesystem::path()); }

VoiceId Audio::play(const std::string& clip, PlayOptions options) {
  if (!kindOn(options.kind)) return 0;
  const VoiceId id = start(clip, options);
  if (id == 0) return 0;
  std::erase_if(kinds_, [this](const auto& entry) { return !isPlaying(entry.first); });
  kinds_[id] = options.kind;
  return id;
}

void Audio::setKindOn(SoundKind kind, bool on) {
  kindOn_[static_cast<std::size_t>(kind)] = on;
  if (on) return;
  for (auto it = kinds_.begin(); it != kinds_.end();) {
    if (it->second == kind) {
      stop(it->first);
      it = kinds_.erase(it);
    } else {
      ++it;
    }
  }
}

void Audio::setPaused(bool paused) { applyPause(paused, held_); }
void Audio::setHeld(bool held) { applyPause(paused_, held); }

void Audio::applyPause(bool manual, bool held) {
  const bool was = this->paused();
  paused_ = manual;
  held_ = held;
  if (this->paused() != was) applyPaused(this->paused());
}

void bindAudioPause(Engine& engine) {
  engine.setAudioPauseSink([](bool held) { audio().setHeld(held); });
}

void Audio::setMasterVolume(float volume) {
  master_ = clampVolume(volume, "the global volume");
  applyMasterVolume(master_);
}

float Audio::clampVolume(float volume, const std::string& what) {
  if (volume >= 0.0f && volume <= 1.0f) return volume;
  const float safe = std::isnan(volume) ? 1.0f : std::clamp(volume, 0.0f, 1.0f);
  log("Sound: " + what + " must be between 0 and 1, not " + std::to_string(volume) + "; using " +
      std::to_string(safe) + ".");
  return safe;
}

std::filesystem::path Audio::resolveClip(const std::string& clip) {
  namespace fs = std::filesystem;
  const fs::path base = contentDir_ / "sounds";
  std::error_code ec;
  if (!clip.empty()) {
    if (fs::path(clip).has_extension() && fs::is_regular_file(base / clip, ec)) return base / clip;
    for (const char* ext : {".ogg", ".wav"}) {
      fs::path p = base / (clip + ext);
      if (fs::is_regular_file(p, ec)) return p;
    }
  }
  if (std::find(reportedMissing_.begin(), reportedMissing_.end(), clip) == reportedMissing_.end()) {
    reportedMissing_.push_back(clip);
    log(clip.empty() ? std::string("Sound: a sound source has no clip set; nothing plays.")
                     : "Sound '" + clip + "' not found: there is no " + (base / clip).string() +
                           ".ogg or .wav; nothing plays.");
  }
  return {};
}

// --- silent output ----------------------------------------------------------

double NullAudio::elapsed(const Voice& v) const {
  const double now = frameRealTime();
  return now - v.startedAt - v.heldFor - (paused() ? now - v.heldSince : 0.0);
}

VoiceId NullAudio::start(const std::string& clip, PlayOptions options) {
  auto known = lengths_.find(clip);
  if (known == lengths_.end()) {
    const std::filesystem::path file = resolveClip(clip);
    if (file.empty()) return 0;
    known = lengths_.emplace(clip, clipLengthSeconds(file)).first;
  }
  const float volume = clampVolume(options.volume, "the volume of '" + clip + "'");
  const double now = frameRealTime();
  const VoiceId id = nextVoiceId();
  voices_[id] = Voice{clip, volume, options.loop, known->second, now, 0.0, now};
  played_.push_back(Played{id, clip, volume, options.loop, options.kind});
  return id;
}

void NullAudio::stop(VoiceId voice) { voices_.erase(voice); }

bool NullAudio::isPlaying(VoiceId voice) const {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return false;
  const Voice& v = it->second;
  return v.loop || v.length <= 0 || elapsed(v) < v.length;
}

void NullAudio::setVolume(VoiceId voice, float volume) {
  if (auto it = voices_.find(voice); it != voices_.end())
    it->second.volume = clampVolume(volume, "a voice's volume");
}

void NullAudio::stopAll() { voices_.clear(); }

int NullAudio::playingCount(const std::string& clip) const {
  int n = 0;
  for (const auto& [id, v] : voices_)
    if (v.clip == clip && isPlaying(id)) ++n;
  return n;
}

float NullAudio::audibleVolume(VoiceId voice) const {
  auto it = voices_.find(voice);
  if (it == voices_.end() || paused() || !isPlaying(voice)) return 0.0f;
  return it->second.volume * masterVolume();
}

void NullAudio::applyPaused(bool paused) {
  const double now = frameRealTime();
  for (auto& [id, v] : voices_) {
    if (paused)
      v.heldSince = now;
    else
      v.heldFor += now - std::max(v.heldSince, v.startedAt);
  }
}

// --- set-up -----------------------------------------------------------------

AudioBackend initAudio(AudioBackend wanted, const std::filesystem::path& contentDir) {
  Locator::provide<Audio>(nullptr);  // the old device closes before a new one opens
  pendingRelease().settle();
  if (wanted == AudioBackend::Sdl) {
    auto sdl = std::make_unique<SdlAudio>(contentDir);
    if (sdl->open()) {
      Locator::provide<Audio>(std::move(sdl));
      return AudioBackend::Sdl;
    }
  }
  Locator::provide<Audio>(std::make_unique<NullAudio>(contentDir));
  return AudioBackend::Null;
}

void shutdownAudio() {
  Locator::provide<Audio>(nullptr);
  pendingRelease().settle();
}

Audio& audio() {
  return Locator::get<Audio>();
}

NullAudio* nullAudio() { return dynamic_cast<NullAudio*>(&audio()); }

double clipLengthSeconds(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return 0.0;
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
      std::memcmp(bytes.data() + 8, "WAVE", 4) == 0)
    return wavLength(bytes);
  if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return oggLength(bytes);
  return 0.0;
}

}  // namespace engine
