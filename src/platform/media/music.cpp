#include "platform/media/music.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace engine {
namespace {
Ref<Music>& registered() {
  static auto* r = new Ref<Music>();
  return *r;
}
}  // namespace

void Music::describe(TypeBuilder<Music>& t) {
  t.setting("clip", &Music::clip)
      .property("volume", &Music::volume, &Music::setVolume)
      .setting("playOnAwake", &Music::playOnAwake)
      .field("isPlaying", &Music::isPlaying)
      .operation("Play", &Music::play)
      .operation("Stop", &Music::stop);
}

Music* Music::current() { return registered().get(); }

void Music::setVolume(float volume) {
  if (!(volume >= 0.0f && volume <= 1.0f)) {
    const float safe = std::isnan(volume) ? 1.0f : std::clamp(volume, 0.0f, 1.0f);
    log("Music '" + clip + "': volume " + std::to_string(volume) + " is outside 0..1; using " +
        std::to_string(safe) + ".");
    volume = safe;
  }
  volume_ = volume;
  if (voice_.id) audio().setVolume(voice_.id, volume_);
}

void Music::awake() {
  Engine& engine = Engine::current();
  Music* existing = registered().get();
  if (existing && existing != this) {
    if (existing->clip == clip) {
      duplicate_ = true;
      if (object().childCount() > 0 || object().components().size() > 1) {
        // Destroying it would take scene content along; stay quiet instead.
        log("Music on '" + object().path() +
            "' duplicates the playing music but shares its object with other content; it stays silent. "
            "Give the music an object of its own.");
        setEnabled(false);
      } else {
        engine.destroy(object());
      }
      return;
    }
    existing->stop();
    engine.destroy(existing->object());
  }
  registered() = Ref<Music>(this);
  engine.dontDestroyOnLoad(object());
}

void Music::onEnable() {
  if (!duplicate_ && playOnAwake && !isPlaying()) play();
}

void Music::onDisable() { stop(); }

void Music::onDestroy() {
  stop();
  if (registered().get() == this) registered().reset();
}

void Music::play() {
  if (duplicate_) return;
  stop();
  wanted_ = true;
  startVoice();
}

void Music::startVoice() {
  if (!audio().kindOn(SoundKind::Music)) return;  // starts when the player turns it on
  voice_.id = audio().play(clip, PlayOptions{volume_, true, SoundKind::Music});
  // A clip that cannot play has said why; asking every frame would repeat it.
  if (!voice_.id) wanted_ = false;
}

// The output stops music at once when the player switches it off; this only
// notices it is on again (a looping track never ends by itself).
bool Music::wantsUpdate() const { return wanted_ && !isPlaying() && audio().kindOn(SoundKind::Music); }

void Music::update() {
  if (wanted_ && !isPlaying() && audio().kindOn(SoundKind::Music)) startVoice();
}

void Music::stop() {
  wanted_ = false;
  if (voice_.id) audio().stop(voice_.id);
  voice_.id = 0;
}

bool Music::isPlaying() const { return voice_.id && audio().isPlaying(voice_.id); }

}  // namespace engine
