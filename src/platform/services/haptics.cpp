/*
 * Plays rumbles through SDL's haptic API, and supplies the silent default and the located
 * instance. The first vibrate() runs open(), which leaves either a ready device or null in
 * device_; with null, that call and later ones return early.
 */
#include "platform/services/haptics.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/service_locator.h"

namespace engine {
namespace {

class SdlHaptics : public Haptics {
 public:
  SdlHaptics() = default;
  SdlHaptics(const SdlHaptics&) = delete;
  SdlHaptics& operator=(const SdlHaptics&) = delete;
  ~SdlHaptics() override {
    // The device is closed before its subsystem is shut down, and the subsystem only if open()
    // started it, so SDL's count of starts stays balanced.
    if (device_) SDL_HapticClose(device_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  }

  void vibrate(float strength, float seconds) override {
    if (!tried_) open();
    if (!device_) return;
    // clamp() lets NaN through, so non-finite input is replaced first: strength becomes full,
    // duration zero. A request of 5 seconds becomes 2, or 2000 ms.
    strength = std::isfinite(strength) ? std::clamp(strength, 0.0f, 1.0f) : 1.0f;
    seconds = std::isfinite(seconds) ? std::clamp(seconds, 0.0f, 2.0f) : 0.0f;
    const auto ms = static_cast<Uint32>(std::lround(seconds * 1000.0f));
    if (SDL_HapticRumblePlay(device_, strength, ms) != 0)
      log(std::string("Vibration: the rumble did not play (") + SDL_GetError() + ").");
  }

 private:
  void open() {
    // Set before the first step that can fail, so a failed open is not retried and logged at each
    // buzz.
    tried_ = true;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
      log(std::string("Vibration: no haptic support (") + SDL_GetError() + "); nothing vibrates.");
      return;
    }
    subsystem_ = true;
    if (SDL_NumHaptics() < 1) {
      log("Vibration: no haptic device is attached; nothing vibrates.");
      return;
    }
    device_ = SDL_HapticOpen(0);
    if (!device_) {
      log(std::string("Vibration: the haptic device couldn't be opened (") + SDL_GetError() +
          "); nothing vibrates.");
      return;
    }
    if (SDL_HapticRumbleInit(device_) != 0) {
      log(std::string("Vibration: the haptic device '") + (SDL_HapticName(0) ? SDL_HapticName(0) : "?") +
          "' has no rumble (" + SDL_GetError() + "); nothing vibrates.");
      // Nulling the pointer makes vibrate() return early and keeps the destructor from closing the
      // device twice.
      SDL_HapticClose(device_);
      device_ = nullptr;
      return;
    }
    log(std::string("Vibration: using '") + (SDL_HapticName(0) ? SDL_HapticName(0) : "?") + "'.");
  }

  bool tried_ = false;
  bool subsystem_ = false;
  SDL_Haptic* device_ = nullptr;
};

}  // namespace

std::unique_ptr<Haptics> Haptics::makeDefault() { return std::make_unique<NullHaptics>(); }

std::unique_ptr<Haptics> makeSdlHaptics() { return std::make_unique<SdlHaptics>(); }

Haptics& haptics() { return Locator::get<Haptics>(); }

}  // namespace engine
