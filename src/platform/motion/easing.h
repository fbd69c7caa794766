#pragma once

#include "platform/data/settings.h"

namespace engine {

// Easing curves, named as scene files name them ("OutCubic"). Each maps a
// progress t in 0..1 to an eased progress that starts at 0 and ends at 1;
// Back and Elastic overshoot on the way.
enum class Ease {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InSine, OutSine, InOutSine,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

template <>
struct EnumNames<Ease> {
  static constexpr const char* names[] = {
      "Linear",
      "InQuad", "OutQuad", "InOutQuad",
      "InCubic", "OutCubic", "InOutCubic",
      "InSine", "OutSine", "InOutSine",
      "InBack", "OutBack", "InOutBack",
      "InElastic", "OutElastic", "InOutElastic",
      "InBounce", "OutBounce", "InOutBounce",
  };
};

// A pure function of t: t is clamped to 0..1 (NaN counts as 0), and the ends
// map exactly to 0 and 1 for every curve.
float ease(Ease curve, float t);

}  // namespace engine
