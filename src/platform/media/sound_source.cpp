/*
 * Ties one voice of the audio output to a component's life. Playing stores the voice id, later
 * volume changes and stops go through that id, and disabling or destroying the component ends the
 * sound.
 */
#include "platform/media/sound_source.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"

namespace engine {

void SoundSource::describe(TypeBuilder<SoundSource>& t) {
  t.setting("clip", &SoundSource::clip)
      .property("volume", &SoundSource::volume, &SoundSource::setVolume)
      .setting("loop", &SoundSource::loop)
      .setting("playOnAwake", &SoundSource::playOnAwake)
      .operation("Play", &SoundSource::play)
      .operation("Stop", &SoundSource::stop);
}

void SoundSource::setVolume(float volume) {
  // Written as a negation so that NaN fails it too: NaN becomes 1, 1.7 becomes 1 and -0.2 becomes
  // 0.
  if (!(volume >= 0.0f && volume <= 1.0f)) {
    const float safe = std::isnan(volume) ? 1.0f : std::clamp(volume, 0.0f, 1.0f);
    // Settings are bound before the source has an object, so the clip names it.
    log("SoundSource of '" + clip + "': volume " + std::to_string(volume) + " is outside 0..1; using " + std::to_string(safe) + ".");
    volume = safe;
  }
  volume_ = volume;
  if (voice_.id) audio().setVolume(voice_.id, volume_);
}

void SoundSource::play() {
  // Only one id is kept, so the old voice must end before its id is overwritten.
  stop();
  voice_.id = audio().play(clip, PlayOptions{volume_, loop});
}

void SoundSource::stop() {
  if (voice_.id) audio().stop(voice_.id);
  // Zero means no voice, which makes a second stop harmless, as when onDestroy follows onDisable.
  voice_.id = 0;
}

bool SoundSource::isPlaying() const { return voice_.id && audio().isPlaying(voice_.id); }

void SoundSource::onEnable() {
  if (playOnAwake) play();
}

void SoundSource::onDisable() { stop(); }

void SoundSource::onDestroy() { stop(); }

}  // namespace engine
