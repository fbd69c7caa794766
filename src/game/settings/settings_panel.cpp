/*
 * Runs the settings switches, which follow one path: change the value, store it, put it into
 * effect, redraw the toggles, then click. Sound effects, music and vibration share toggleSaved and
 * live in SaveData, while reduce motion goes through player_settings and is read back from the
 * motion layer. The panel keeps no copy of the values, so refresh draws what the record and that
 * layer hold at that moment.
 */
#include "game/settings/settings_panel.h"

#include "game/progress/game_manager.h"
#include "game/progress/save_data.h"
#include "game/settings/player_settings.h"
#include "platform/core/log.h"
#include "platform/motion/tween.h"

namespace {
const char* onOff(bool on) { return on ? "on" : "off"; }
}  // namespace

void SettingsPanel::Open() {
  GameManager::LoadProgressOnce();
  if (engine::Object* p = panel.get()) {
    p->setActive(true);
  } else {
    engine::log("SettingsPanel on '" + object().path() + "' has no panel to show.");
  }
  refresh();
  click();
}

void SettingsPanel::Close() {
  click();
  if (engine::Object* p = panel.get()) p->setActive(false);
}

// The member pointer picks which SaveData flag to flip, so one body serves three switches. With
// music on, &SaveData::isMusic turns the flag to false, the record is saved, the music output goes
// off, and refresh then picks offSprite.
void SettingsPanel::toggleSaved(bool SaveData::*member, const char* what) {
  SaveData& save = SaveData::Instance();
  save.*member = !(save.*member);
  player_settings::SaveAndApplySound();
  engine::log(std::string("Settings: ") + what + " " + onOff(save.*member) + ".");
  refresh();
  click();  // after the change: turning sound effects on is answered, turning them off is not
}

void SettingsPanel::ToggleSound() { toggleSaved(&SaveData::isSound, "sound effects"); }
void SettingsPanel::ToggleMusic() { toggleSaved(&SaveData::isMusic, "music"); }
void SettingsPanel::ToggleVibration() { toggleSaved(&SaveData::isVibration, "vibration"); }

void SettingsPanel::ToggleReduceMotion() {
  // Flips the state in effect rather than the stored preference, so a press still reverses the
  // last choice when that choice could not be kept.
  const bool on = !engine::reduceMotion();
  player_settings::SetReduceMotion(on);
  engine::log(std::string("Settings: reduce motion ") + onOff(on) + ".");
  refresh();
  click();
}

// Looks at the panel's own active flag, not at its parents; an unset panel counts as closed.
bool SettingsPanel::isOpen() const { return panel && panel->activeSelf(); }
bool SettingsPanel::sound() const { return SaveData::Instance().isSound; }
bool SettingsPanel::music() const { return SaveData::Instance().isMusic; }
bool SettingsPanel::vibration() const { return SaveData::Instance().isVibration; }
bool SettingsPanel::reduceMotion() const { return engine::reduceMotion(); }

void SettingsPanel::refresh() {
  // A switch without an image is skipped, so a scene may leave out some of the four.
  auto show = [this](engine::Image* toggle, bool on) {
    if (toggle) toggle->sprite = on ? onSprite : offSprite;
  };
  show(soundToggle.get(), sound());
  show(musicToggle.get(), music());
  show(vibrationToggle.get(), vibration());
  show(reduceMotionToggle.get(), reduceMotion());
}

void SettingsPanel::click() {
  if (engine::SoundSource* sfx = clickSfx.get()) sfx->play();
}

// Component::invoke looks operations up by these strings, so a renamed one is no longer found
// under its old name.
void SettingsPanel::describe(engine::TypeBuilder<SettingsPanel>& t) {
  t.setting("panel", &SettingsPanel::panel)
      .setting("soundToggle", &SettingsPanel::soundToggle)
      .setting("musicToggle", &SettingsPanel::musicToggle)
      .setting("vibrationToggle", &SettingsPanel::vibrationToggle)
      .setting("reduceMotionToggle", &SettingsPanel::reduceMotionToggle)
      .setting("onSprite", &SettingsPanel::onSprite)
      .setting("offSprite", &SettingsPanel::offSprite)
      .setting("clickSfx", &SettingsPanel::clickSfx)
      .field("isOpen", &SettingsPanel::isOpen)
      .field("sound", &SettingsPanel::sound)
      .field("music", &SettingsPanel::music)
      .field("vibration", &SettingsPanel::vibration)
      .field("reduceMotion", &SettingsPanel::reduceMotion)
      .operation("Open", &SettingsPanel::Open)
      .operation("Close", &SettingsPanel::Close)
      .operation("ToggleSound", &SettingsPanel::ToggleSound)
      .operation("ToggleMusic", &SettingsPanel::ToggleMusic)
      .operation("ToggleVibration", &SettingsPanel::ToggleVibration)
      .operation("ToggleReduceMotion", &SettingsPanel::ToggleReduceMotion);
}
