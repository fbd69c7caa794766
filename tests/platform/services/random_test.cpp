#include "platform/services/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace engine {
namespace {

std::vector<int> draws(Random& random, int count, int min, int max) {
  std::vector<int> out;
  for (int i = 0; i < count; ++i) out.push_back(random.range(min, max));
  return out;
}

TEST(RandomTest, SameSeedGivesSameSequence) {
  Random first(1234);
  Random second(99);
  second.seed(1234);
  EXPECT_EQ(draws(first, 200, -50, 50), draws(second, 200, -50, 50));
  EXPECT_EQ(first.value01(), second.value01());

  Random other(1235);
  first.seed(1234);
  EXPECT_NE(draws(first, 20, 0, 1000), draws(other, 20, 0, 1000));
}

// Pinned outputs: saved seeds and replays depend on these never changing, on any
// platform or standard library. If this fails, the mapping was changed.
TEST(RandomTest, SequenceForASeedIsPinned) {
  Random random(1);
  EXPECT_EQ(draws(random, 8, 0, 100), (std::vector<int>{28, 62, 30, 46, 84, 9, 28, 65}));
  EXPECT_EQ(random.value01(), 0x1.23c3p-1f);  // 0.5698471
}

TEST(RandomTest, DrawsStayWithinBounds) {
  struct Case {
    int min;
    int max;
  };
  const std::vector<Case> cases = {
      {0, 1}, {-5, 5}, {INT_MAX - 1, INT_MAX}, {INT_MIN, INT_MIN + 3}, {INT_MIN, INT_MAX}, {0, 3},
  };
  Random random(7);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << ")");
    std::set<int> seen;
    for (int i = 0; i < 20000; ++i) {
      const int v = random.range(c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.max);
      seen.insert(v);
    }
    // Small ranges must reach every value, including both ends.
    const long long span = static_cast<long long>(c.max) - c.min;
    if (span <= 10) {
      EXPECT_EQ(static_cast<long long>(seen.size()), span);
    }
  }
  for (int i = 0; i < 20000; ++i) {
    const float v = random.value01();
    ASSERT_GE(v, 0.0f);
    ASSERT_LT(v, 1.0f);
  }
}

TEST(RandomTest, RangeIsNotBiased) {
  // 3 does not divide 2^64: a plain modulo would favour low values slightly, and a
  // broken mapping far more. Fixed seed, so the counts are the same every run.
  Random random(42);
  int counts[3] = {};
  constexpr int total = 300000;
  for (int i = 0; i < total; ++i) ++counts[random.range(0, 3)];
  for (int count : counts) EXPECT_NEAR(count, total / 3, total / 100);

  double sum = 0;
  for (int i = 0; i < total; ++i) sum += random.value01();
  EXPECT_NEAR(sum / total, 0.5, 0.01);
}

TEST(RandomTest, EmptyRangeReturnsMin) {
  Random random(3);
  Random untouched(3);
  EXPECT_EQ(random.range(5, 5), 5);
  EXPECT_EQ(random.range(5, 3), 5);
  EXPECT_EQ(random.range(INT_MAX, INT_MIN), INT_MAX);
  EXPECT_EQ(random.range(0, 100), untouched.range(0, 100)) << "empty ranges draw nothing";
}

TEST(RandomTest, SharedGeneratorCanBeSeededForReplays) {
  engine::random().seed(5);
  const std::vector<int> firstRun = draws(engine::random(), 10, 0, 1000);
  engine::random().seed(5);
  EXPECT_EQ(draws(engine::random(), 10, 0, 1000), firstRun);
}

}  // namespace
}  // namespace engine
