#pragma once

#include <string>

#include "game/progress/save_data.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/data/type_builder.h"
#include "platform/media/sound_source.h"
#include "platform/ui/image.h"

// The settings panel behind a screen's gear button: sound effects, music,
// vibration and reduce motion, each an on/off switch. The first three are the
// progress record's and saved at once; reduce motion is kept in the
// preferences of this device. Lives on an object that stays active (the
// SettingsPanel prefab's root); `panel` is the part shown by Open.
class SettingsPanel : public engine::Component {
 public:
  engine::Ref<engine::Object> panel;
  // The switches: each shows onSprite or offSprite and calls its Toggle... when pressed.
  engine::Ref<engine::Image> soundToggle;
  engine::Ref<engine::Image> musicToggle;
  engine::Ref<engine::Image> vibrationToggle;
  engine::Ref<engine::Image> reduceMotionToggle;
  std::string onSprite = "ui/toggle_on";
  std::string offSprite = "ui/toggle_off";
  engine::Ref<engine::SoundSource> clickSfx;  // optional; silent while sound effects are off

  // Loads the progress first if no screen has yet, so the switches show, and
  // a change saves, the player's own record rather than a fresh one.
  void Open();
  void Close();
  void ToggleSound();
  void ToggleMusic();
  void ToggleVibration();
  void ToggleReduceMotion();

  bool isOpen() const;
  bool sound() const;
  bool music() const;
  bool vibration() const;
  bool reduceMotion() const;

  static void describe(engine::TypeBuilder<SettingsPanel>& t);

 private:
  // Flips one of the record's switches, saves, and shows it.
  void toggleSaved(bool SaveData::*member, const char* what);
  void refresh();
  void click();
};
