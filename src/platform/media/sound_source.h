#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/data/type_builder.h"
#include "platform/media/audio.h"

namespace engine {

// What a running voice id becomes in a template copy: nothing. A copy must
// not stop or steer the original's sound.
class VoiceSlot {
 public:
  VoiceSlot() = default;
  VoiceSlot(const VoiceSlot&) {}
  VoiceSlot& operator=(const VoiceSlot&) { return *this; }
  VoiceId id = 0;
};

// Plays one clip on the sound output. It stops when its object becomes
// inactive or is destroyed, as a sound attached to a hidden element should.
class SoundSource : public Component {
 public:
  std::string clip;          // name under content/sounds, without extension
  bool loop = false;
  bool playOnAwake = false;  // play each time the object becomes active

  float volume() const { return volume_; }
  void setVolume(float volume);  // 0..1, applied to a playing voice at once

  // Starts the clip from the beginning (a playing one restarts).
  void play();
  void stop();
  bool isPlaying() const;

  static void describe(TypeBuilder<SoundSource>& t);

 protected:
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  float volume_ = 1.0f;
  VoiceSlot voice_;
};

}  // namespace engine
