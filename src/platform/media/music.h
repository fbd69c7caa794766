#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/data/type_builder.h"
#include "platform/media/sound_source.h"

namespace engine {

// The background music: one looping clip that keeps playing across scene
// loads. Every scene may hold a copy so it can be started from any scene;
// only one plays. When a scene loads with a copy of the same clip, the later
// copy removes itself and the music runs on without a break; a copy with a
// different clip takes over, ending the old track.
//
// Put it on an object of its own at the top of the scene: it moves that
// object to the persistent root, and a later copy destroys it.
//
// While the player has music switched off (Audio::setKindOn) play starts
// nothing; the music asked for starts from the top once it is on again.
class Music : public Component {
 public:
  std::string clip;
  bool playOnAwake = true;

  float volume() const { return volume_; }
  void setVolume(float volume);

  void play();
  void stop();
  bool isPlaying() const;

  // The music object that plays now (or was last started), if any.
  static Music* current();

  static void describe(TypeBuilder<Music>& t);

 protected:
  void awake() override;
  void onEnable() override;
  void update() override;
  bool wantsUpdate() const override;
  void onDisable() override;
  void onDestroy() override;

 private:
  void startVoice();

  float volume_ = 0.6f;
  bool duplicate_ = false;
  bool wanted_ = false;  // asked to play and not stopped since
  VoiceSlot voice_;
};

}  // namespace engine
