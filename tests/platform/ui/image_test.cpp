/*
 * Checks that an image's fill amount stays within 0 and 1, whether it is set in code or read from
 * a scene description.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/data/scene_loader.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_components.h"

namespace {

struct FillCase {
  float given;
  float kept;
};

class FillClamping : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillClamping, StaysWithinZeroAndOne) {
  engine::Image image;
  image.setFillAmount(GetParam().given);
  EXPECT_FLOAT_EQ(image.fillAmount(), GetParam().kept);
}

// NaN compares false with everything, so a clamp made of plain comparisons could let it through;
// it must become 0, as negative infinity does.
INSTANTIATE_TEST_SUITE_P(Cases, FillClamping,
                         ::testing::Values(FillCase{-0.5f, 0}, FillCase{0, 0}, FillCase{0.25f, 0.25f},
                                           FillCase{1, 1}, FillCase{7, 1},
                                           FillCase{std::numeric_limits<float>::quiet_NaN(), 0},
                                           FillCase{-std::numeric_limits<float>::infinity(), 0}));

TEST(FillClamping, AppliesToSceneFilesToo) {
  // Registered before the scene is built, so that the loader knows the type name "Image".
  engine::registerUiComponents();
  engine::SceneLoader loader(RUNWAY_TEST_FIXTURES);
  auto root = loader.buildFromJson(
      nlohmann::json::parse(R"({"objects": [{"name": "Bar", "components": [{"type": "Image", "fillAmount": 3}]}]})"),
      "inline");
  EXPECT_FLOAT_EQ(root->find("Bar")->getComponent<engine::Image>()->fillAmount(), 1);
}

}  // namespace
