#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

// Short buzzes of the device in the player's hand. Main thread only.
class Haptics {
 public:
  virtual ~Haptics() = default;
  // The locator's: nothing vibrates (headless runs, tests, machines without a device).
  static std::unique_ptr<Haptics> makeDefault();
  // One buzz at `strength` (0..1) for `seconds`; values outside are clamped.
  virtual void vibrate(float strength, float seconds) = 0;
};

class NullHaptics : public Haptics {
 public:
  void vibrate(float, float) override {}
};

// Tests: remembers each buzz instead.
class RecordingHaptics : public Haptics {
 public:
  struct Buzz {
    float strength;
    float seconds;
  };
  void vibrate(float strength, float seconds) override { buzzes.push_back({strength, seconds}); }
  std::vector<Buzz> buzzes;
};

// SDL's rumble on the first haptic device attached, opened at the first
// buzz (so a start without one costs nothing); without a device it logs
// once and does nothing.
std::unique_ptr<Haptics> makeSdlHaptics();

Haptics& haptics();

}  // namespace engine
