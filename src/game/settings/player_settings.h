#pragma once

// The player's choices and where the game honours them. Sound effects, music
// and vibration are the progress record's isSound, isMusic and isVibration
// (saved with the progress); reduce motion is a preference of this device.
namespace player_settings {

// The preferences key of "reduce motion": 1 on, 0 or missing off.
inline constexpr const char* kReduceMotionKey = "ReduceMotion";

// Puts the record's isSound and isMusic on the sound output: a kind
// switched off plays nothing from now on and stops what it is playing.
void ApplySound();
// Puts the preference on the motion layer.
void ApplyReduceMotion();
// At start, before any screen plays a sound: the switches as saved (read
// from the save file without loading the progress, which stays with the
// first screen that needs it) and the reduce-motion preference.
void ApplyStored();
// Saves the record and puts the switches on the output (the settings panel).
void SaveAndApplySound();
void SetReduceMotion(bool on);

// A short buzz when the player has vibration on (a won contest, an unlock).
void Vibrate();

}  // namespace player_settings
