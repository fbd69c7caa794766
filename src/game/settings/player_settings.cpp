/*
 * Carries the player's choices from where they are kept to the layers that act on them: the sound
 * switches from the progress record to the audio output, reduce motion from the preferences to the
 * motion layer. Vibration has no such layer to set, so its flag is looked up at each buzz. At
 * start the switches come from a separate copy of the save, later from the shared record.
 */
#include "game/settings/player_settings.h"

#include <string>

#include "game/progress/save_data.h"
#include "game/progress/tov_save_load.h"
#include "platform/core/log.h"
#include "platform/media/audio.h"
#include "platform/motion/tween.h"
#include "platform/services/haptics.h"
#include "platform/services/preferences.h"

namespace player_settings {
namespace {

constexpr float kBuzzStrength = 0.6f;
constexpr float kBuzzSeconds = 0.15f;

const char* onOff(bool on) { return on ? "on" : "off"; }

void applySound(const SaveData& save) {
  engine::audio().setKindOn(engine::SoundKind::Effect, save.isSound);
  engine::audio().setKindOn(engine::SoundKind::Music, save.isMusic);
}

}  // namespace

void ApplySound() { applySound(SaveData::Instance()); }

// Any stored number other than 0 counts as on, not just 1.
void ApplyReduceMotion() { engine::setReduceMotion(engine::preferences().getInt(kReduceMotionKey, 0) != 0); }

void ApplyStored() {
  SaveData stored;
  const bool found = Tov_SaveLoad::ReadStoredCopy(stored);
  applySound(found ? stored : SaveData::Instance());
  ApplyReduceMotion();
  // Sound, music and reduce motion are read back from their layers, so the line reports what is in
  // effect; vibration has no layer to ask and comes from the record used above.
  engine::log(std::string("Player settings: sound ") + onOff(engine::audio().kindOn(engine::SoundKind::Effect)) +
              ", music " + onOff(engine::audio().kindOn(engine::SoundKind::Music)) + ", vibration " +
              onOff(found ? stored.isVibration : SaveData::Instance().isVibration) + ", reduce motion " +
              onOff(engine::reduceMotion()) + (found ? "" : " (nothing saved yet)") + ".");
}

void SaveAndApplySound() {
  Tov_SaveLoad::SaveProgress();
  ApplySound();
}

void SetReduceMotion(bool on) {
  engine::Preferences& prefs = engine::preferences();
  prefs.setInt(kReduceMotionKey, on ? 1 : 0);
  // The choice holds for this run either way; only the next start would miss it.
  if (!prefs.save())
    engine::log("Reduce motion is " + std::string(onOff(on)) + " for now but could not be kept: " +
                prefs.lastError());
  engine::setReduceMotion(on);
}

void Vibrate() {
  if (SaveData::Instance().isVibration) engine::haptics().vibrate(kBuzzStrength, kBuzzSeconds);
}

}  // namespace player_settings
