#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/core/log.h"
#include "platform/services/haptics.h"

namespace {

// Without a device (as here: no game pad on a test machine) every buzz is
// harmless, whatever its values, and the reason is logged once, not per buzz.
TEST(SdlHaptics, WithoutADeviceBuzzesDoNothingAndSayWhyOnce) {
  engine::setLogToStdout(false);
  engine::clearRecentLogLines();
  auto haptics = engine::makeSdlHaptics();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (auto [strength, seconds] : {std::pair{0.6f, 0.15f}, {2.0f, -1.0f}, {nan, nan}, {0.5f, 1e9f}})
    haptics->vibrate(strength, seconds);
  const auto lines = engine::recentLogLines();
  const auto vibration = std::count_if(lines.begin(), lines.end(),
                                       [](const std::string& l) { return l.starts_with("Vibration: "); });
  EXPECT_EQ(vibration, 1);
}

}  // namespace
