/*
 * Checks the easing functions as plain maths, with no engine or clock. Two tests walk the curves
 * by index through the enum's name table and test shared properties: the end points, mirroring and
 * the midpoint. The third compares chosen curves with values worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>

#include "platform/motion/easing.h"

using engine::Ease;
using engine::ease;

namespace {

// Taken from the name table, so a curve added there joins the loops below.
constexpr std::size_t kCurves = std::size(engine::EnumNames<Ease>::names);

// Valid while the enumerators count up from 0 in the order of the names.
Ease curve(std::size_t i) { return static_cast<Ease>(i); }

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOneEvenOutsideTheRange) {
  for (std::size_t i = 0; i < kCurves; ++i) {
    SCOPED_TRACE(engine::EnumNames<Ease>::names[i]);
    EXPECT_EQ(ease(curve(i), 0.0f), 0.0f);
    EXPECT_EQ(ease(curve(i), 1.0f), 1.0f);
    EXPECT_EQ(ease(curve(i), -3.0f), 0.0f);
    EXPECT_EQ(ease(curve(i), 7.0f), 1.0f);
    // NaN fails every ordered comparison, so a plain clamp could let it through; it has to count
    // as the start.
    EXPECT_EQ(ease(curve(i), NAN), 0.0f);
  }
}

// In is Out run backwards, and every InOut passes the middle at one half.
TEST(Easing, InMirrorsOutAndInOutIsHalfWayAtTheMiddle) {
  // Index 0 is Linear; after it come groups of In, Out, InOut. For InQuad at 0.3: 0.09 = 1 -
  // OutQuad(0.7) = 1 - 0.91.
  for (std::size_t in = 1; in + 2 < kCurves; in += 3) {
    SCOPED_TRACE(engine::EnumNames<Ease>::names[in]);
    for (float t : {0.1f, 0.3f, 0.5f, 0.8f})
      EXPECT_NEAR(ease(curve(in), t), 1.0f - ease(curve(in + 1), 1.0f - t), 1e-5f) << t;
    EXPECT_NEAR(ease(curve(in + 2), 0.5f), 0.5f, 1e-5f);
  }
}

struct Known {
  Ease curve;
  float t;
  float expected;
};

TEST(Easing, KnownValues) {
  // InBounce is 1 - OutBounce(1 - t), so its 0.234375 at one half is 1 - 0.765625.
  const Known table[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InSine, 0.5f, 0.2928932f},
      {Ease::OutSine, 0.5f, 0.7071068f},
      {Ease::InBack, 0.5f, -0.0876975f},   // dips below the start
      {Ease::OutBack, 0.5f, 1.0876975f},   // overshoots the end
      {Ease::InElastic, 0.5f, -0.015625f},
      {Ease::OutElastic, 0.5f, 1.015625f},
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::OutBounce, 1.0f / 2.75f, 1.0f},  // the first landing
  };
  for (const Known& k : table)
    EXPECT_NEAR(ease(k.curve, k.t), k.expected, 1e-5f) << engine::enumName(k.curve) << " at " << k.t;
}

}  // namespace
