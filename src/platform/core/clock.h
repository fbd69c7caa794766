#pragma once

#include <cstdint>

namespace engine {

// Stamped once per frame. Game code reads time only from here, never from the
// wall clock: headless runs step both clocks by a fixed amount, so they are
// deterministic and run as fast as the CPU allows.
struct FrameClock {
  std::uint64_t frame = 0;      // frames begun so far; the first frame is 1
  double time = 0;              // scaled game time since start, seconds
  double realTime = 0;          // unscaled time since start, seconds
  float deltaTime = 0;          // scaled duration of this frame
  float realDeltaTime = 0;      // unscaled duration of this frame
  float timeScale = 1;          // multiplies real time into game time

  void advance(double realDelta) {
    ++frame;
    realDeltaTime = static_cast<float>(realDelta);
    deltaTime = static_cast<float>(realDelta * timeScale);
    realTime += realDelta;
    time += realDelta * timeScale;
  }
};

// A wait is over once its clock has reached the target; the tolerance keeps a
// wait of 0.1 s at 60 frames a second from slipping a frame to rounding.
inline constexpr double kTimeEpsilon = 1e-7;

}  // namespace engine
