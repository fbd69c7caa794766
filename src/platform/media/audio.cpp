#include "platform/media/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/service_locator.h"
#include "platform/core/shared_library.h"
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

// --- the mixer library -------------------------------------------------------

// SDL_mixer and its decoders (a dozen libraries: trackers, MIDI with its
// sound fonts, MP3, FLAC, Opus ...) take about 10 ms to load and relocate,
// for sound the first frame never plays: on the desktop it is loaded after
// that frame, not linked. The browser build links it in, so there the table
// is filled at once. Members drop the Mix_ prefix; each is the call of that name.
struct MixerLibrary {
  bool loaded = false;
  std::string error;  // why it is not loaded
  int (*Init)(int) = nullptr;
  void (*Quit)() = nullptr;
  int (*OpenAudio)(int, Uint16, int, int) = nullptr;
  void (*CloseAudio)() = nullptr;
  int (*AllocateChannels)(int) = nullptr;
  Mix_Chunk* (*LoadWAV)(const char*) = nullptr;
  void (*FreeChunk)(Mix_Chunk*) = nullptr;
  int (*PlayChannel)(int, Mix_Chunk*, int) = nullptr;
  int (*Volume)(int, int) = nullptr;
  int (*MasterVolume)(int) = nullptr;
  int (*HaltChannel)(int) = nullptr;
  void (*Pause)(int) = nullptr;
  void (*Resume)(int) = nullptr;
  int (*Playing)(int) = nullptr;

  static MixerLibrary load(const std::string& name);
};

#ifdef __EMSCRIPTEN__
MixerLibrary MixerLibrary::load(const std::string&) {
  MixerLibrary m;
  m.Init = Mix_Init, m.Quit = Mix_Quit, m.OpenAudio = Mix_OpenAudio, m.CloseAudio = Mix_CloseAudio;
  m.AllocateChannels = Mix_AllocateChannels, m.LoadWAV = Mix_LoadWAV, m.FreeChunk = Mix_FreeChunk;
  m.PlayChannel = Mix_PlayChannel, m.Volume = Mix_Volume, m.MasterVolume = Mix_MasterVolume;
  m.HaltChannel = Mix_HaltChannel, m.Pause = Mix_Pause, m.Resume = Mix_Resume, m.Playing = Mix_Playing;
  m.loaded = true;
  return m;
}
#else
MixerLibrary MixerLibrary::load(const std::string& name) {
  MixerLibrary m;
  SharedLibrary lib(name.c_str());
  if (!lib.opened()) {
    m.error = "the sound library " + escapeForLog(name) + " could not be loaded (" + escapeForLog(lib.error()) +
              "); install libsdl2-mixer-2.0-0";
    return m;
  }
  lib.bind("Mix_Init", m.Init);
  lib.bind("Mix_Quit", m.Quit);
  lib.bind("Mix_OpenAudio", m.OpenAudio);
  lib.bind("Mix_CloseAudio", m.CloseAudio);
  lib.bind("Mix_AllocateChannels", m.AllocateChannels);
  lib.bind("Mix_LoadWAV", m.LoadWAV);
  lib.bind("Mix_FreeChunk", m.FreeChunk);
  lib.bind("Mix_PlayChannel", m.PlayChannel);
  lib.bind("Mix_Volume", m.Volume);
  lib.bind("Mix_MasterVolume", m.MasterVolume);
  lib.bind("Mix_HaltChannel", m.HaltChannel);
  lib.bind("Mix_Pause", m.Pause);
  lib.bind("Mix_Resume", m.Resume);
  lib.bind("Mix_Playing", m.Playing);
  if (!lib.allBound()) {
    m.error = "the sound library " + escapeForLog(name) + " lacks calls the game needs (older than 2.6?)";
    return m;
  }
  m.loaded = true;
  return m;
}
#endif

// The file the library is loaded from; tests name one that is not there.
std::string& mixerName() {
  static std::string name = "libSDL2_mixer-2.0.so.0";
  return name;
}

// Loaded by whoever asks first (the thread loading it after the first frame,
// or the main thread opening a device at once), and again only under another name.
MixerLibrary loadMixer() {
  static std::mutex mutex;
  static MixerLibrary library;
  static std::string loadedName;
  std::lock_guard lock(mutex);
  if (loadedName != mixerName()) {
    library = MixerLibrary::load(mixerName());
    loadedName = mixerName();
  }
  return library;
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
  SdlAudio(std::filesystem::path contentDir, MixerLibrary mixer)
      : Audio(std::move(contentDir)), mix_(std::move(mixer)) {}
  ~SdlAudio() override {
    if (!open_) return;
    mix_.HaltChannel(-1);
    for (auto& [name, chunk] : chunks_)
      if (chunk) mix_.FreeChunk(chunk);
    mix_.CloseAudio();
    mix_.Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  bool open() {
    if (!mix_.loaded) {
      log("Sound: " + mix_.error + "; playing silently.");
      return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      log(std::string("Sound: no audio device (") + SDL_GetError() + "); playing silently.");
      return false;
    }
    if ((mix_.Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
      log(std::string("Sound: no Ogg Vorbis decoder (") + Mix_GetError() + "); .ogg clips will not play.");
    if (mix_.OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
      log(std::string("Sound: the audio device couldn't be opened (") + Mix_GetError() +
          "); playing silently.");
      mix_.Quit();
      pendingRelease().begin();
      return false;
    }
    mix_.AllocateChannels(kChannels);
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
      if (!mix_.Playing(c)) {
        channel = c;
        break;
      }
    if (channel < 0) {
      log("Sound '" + clip + "' skipped: all " + std::to_string(kChannels) + " channels are busy.");
      return 0;
    }
    // Silent until held, so a paused game does not let the first samples through.
    mix_.Volume(channel, paused() ? 0 : mixVolume(volume));
    if (mix_.PlayChannel(channel, chunk, options.loop ? -1 : 0) < 0) {
      log("Sound '" + clip + "' couldn't play: " + Mix_GetError());
      return 0;
    }
    if (paused()) {
      mix_.Pause(channel);
      mix_.Volume(channel, mixVolume(volume));
    }
    const VoiceId id = nextVoiceId();
    voices_[static_cast<std::size_t>(channel)] = id;
    return id;
  }

 public:
  void stop(VoiceId voice) override {
    if (int c = channelOf(voice); c >= 0) {
      mix_.HaltChannel(c);
      voices_[static_cast<std::size_t>(c)] = 0;
    }
  }

  bool isPlaying(VoiceId voice) const override {
    const int c = channelOf(voice);
    return c >= 0 && mix_.Playing(c);
  }

  void setVolume(VoiceId voice, float volume) override {
    if (int c = channelOf(voice); c >= 0) mix_.Volume(c, mixVolume(clampVolume(volume, "a voice's volume")));
  }

  void stopAll() override {
    mix_.HaltChannel(-1);
    voices_.fill(0);
  }

 protected:
  void applyPaused(bool paused) override {
    if (paused)
      mix_.Pause(-1);
    else
      mix_.Resume(-1);
  }
  void applyMasterVolume(float volume) override { mix_.MasterVolume(mixVolume(volume)); }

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
      chunk = mix_.LoadWAV(file.string().c_str());
      if (!chunk) log("Sound '" + clip + "' couldn't be decoded from " + file.string() + ": " + Mix_GetError());
    }
    chunks_[clip] = chunk;  // a failure is remembered too, so it is reported once
    return chunk;
  }

  const MixerLibrary mix_;
  bool open_ = false;
  std::unordered_map<std::string, Mix_Chunk*> chunks_;
  std::array<VoiceId, kChannels> voices_{};  // what each channel plays
};

// The library loaded after the first frame, on a thread of its own where
// there are threads, and the device then opened on the main thread (as SDL
// wants its subsystems started). A later initAudio or shutdownAudio cancels
// what is under way: the open that was posted finds its round gone.
class DeferredOpen {
 public:
  DeferredOpen() = default;
  DeferredOpen(const DeferredOpen&) = delete;
  DeferredOpen& operator=(const DeferredOpen&) = delete;
  ~DeferredOpen() { cancel(); }

  // A new round; main thread.
  std::uint64_t begin() {
    cancel();
    return round_;
  }
  void cancel() {
    ++round_;
    await();
  }
  void await() {
    if (loader_.joinable()) loader_.join();
  }
  bool current(std::uint64_t round) const { return round == round_; }

  void load(MainLoopQueue& loop, std::uint64_t round, const std::filesystem::path& contentDir) {
    if constexpr (!kHasThreads) {
      open(round, loadMixer(), contentDir);
      return;
    }
    loader_ = std::thread([&loop, round, contentDir] {
      MixerLibrary mixer = loadMixer();
      loop.post([round, mixer = std::move(mixer), contentDir] { open(round, mixer, contentDir); });
    });
  }

 private:
  static void open(std::uint64_t round, const MixerLibrary& mixer, const std::filesystem::path& contentDir);

  std::thread loader_;
  std::uint64_t round_ = 0;  // main thread
};

DeferredOpen& deferredOpen() {
  static DeferredOpen open;
  return open;
}

void DeferredOpen::open(std::uint64_t round, const MixerLibrary& mixer, const std::filesystem::path& contentDir) {
  if (!deferredOpen().current(round)) return;
  pendingRelease().settle();
  auto sdl = std::make_unique<SdlAudio>(contentDir, mixer);
  if (!sdl->open()) return;  // said why; the silent output plays on
  sdl->takeSettingsFrom(audio());
  Locator::provide<Audio>(std::move(sdl));
}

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

void Audio::takeSettingsFrom(const Audio& previous) {
  kindOn_ = previous.kindOn_;
  setMasterVolume(previous.master_);
  applyPause(previous.paused_, previous.held_);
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
  std::erase_if(voices_, [this](const auto& entry) { return !isPlaying(entry.first); });
  voices_[id] = Voice{clip, volume, options.loop, known->second, now, 0.0, now};
  played_.push_back(Played{id, clip, volume, options.loop, options.kind});
  if (played_.size() > kKeptPlays) played_.pop_front();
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
  deferredOpen().cancel();
  Locator::provide<Audio>(nullptr);  // the old device closes before a new one opens
  pendingRelease().settle();
  if (wanted == AudioBackend::Sdl) {
    auto sdl = std::make_unique<SdlAudio>(contentDir, loadMixer());
    if (sdl->open()) {
      Locator::provide<Audio>(std::move(sdl));
      return AudioBackend::Sdl;
    }
  }
  Locator::provide<Audio>(std::make_unique<NullAudio>(contentDir));
  return AudioBackend::Null;
}

void openAudioAfterFirstFrame(Engine& engine, const std::filesystem::path& contentDir) {
  initAudio(AudioBackend::Null, contentDir);
  const std::uint64_t round = deferredOpen().begin();
  // Work posted while the queue drains runs in the next frame: the first
  // frame's drain posts the load, which the second frame's starts, after the
  // first frame has been shown.
  MainLoopQueue& loop = engine.mainLoop();
  loop.post([&loop, round, contentDir] {
    loop.post([&loop, round, contentDir] {
      if (deferredOpen().current(round)) deferredOpen().load(loop, round, contentDir);
    });
  });
}

void awaitAudioLoad() { deferredOpen().await(); }

void setSoundLibraryName(std::string name) { mixerName() = std::move(name); }

void shutdownAudio() {
  deferredOpen().cancel();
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
