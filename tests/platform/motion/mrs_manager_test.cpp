/*
 * Drives MRS_Manager, the component that moves, scales and rotates its object, by stepping an
 * engine at 60 frames a second and reading the object's local transform. The fixture tests cover
 * timing, easing, looping, replacement and sound on a parentless object. The later tests cover
 * canvas targets under a transformed parent, and settings loaded from scene JSON that start by
 * themselves.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/data/scene_loader.h"
#include "platform/media/audio.h"
#include "platform/media/sound_source.h"
#include "platform/motion/motion_components.h"
#include "platform/motion/mrs_manager.h"

using engine::Ease;
using engine::LoopType;
using engine::MRS_Manager;
using engine::Object;
using engine::Vec3;

namespace {

// Frame counts turn into seconds through this step: 15 frames are 0.25 s, half of a 0.5 s move.
constexpr double kStep = 1.0 / 60.0;

void expectNear(Vec3 got, Vec3 want, float tol = 0.01f) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
  EXPECT_NEAR(got.z, want.z, tol);
}

class MoverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::setLogToStdout(false);
    // Linear makes the halfway point the plain average; tests that need another curve set it after
    // this.
    mover.moveEase = Ease::Linear;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) e.frame(kStep);
  }
  // Members initialise in declaration order: the model needs the engine and the mover needs the
  // model, so keep these three in sequence.
  engine::Engine e;
  Object* model = e.addToScene(std::make_unique<Object>("Model"));
  MRS_Manager& mover = model->addComponent<MRS_Manager>();
};

TEST_F(MoverTest, MoveSlidesToTheLocalTargetOverItsDuration) {
  model->localPosition = {0, 0, 0};
  // The third argument picks a local target over a canvas one, and the fourth makes the move
  // ignore the time scale.
  mover.Move({100, -150, 200}, 0.5f, true, false);
  frames(15);
  expectNear(model->localPosition, {50, -75, 100});
  EXPECT_TRUE(mover.isMoving());
  frames(15);
  // Compared exactly: the last frame must set the target itself, not a rounded sum of steps.
  EXPECT_EQ(model->localPosition, (Vec3{100, -150, 200}));
  EXPECT_FALSE(mover.isMoving());
}

// The slide's whoosh: once per move that goes somewhere, never for a move to
// where the element already stands (a category tap that keeps the view).
TEST_F(MoverTest, MoveSoundPlaysOnlyWhenTheMoveGoesSomewhere) {
  // The null backend keeps a list of what was played, which the test can count without a sound
  // device.
  ASSERT_EQ(engine::initAudio(engine::AudioBackend::Null, RUNWAY_TEST_CONTENT), engine::AudioBackend::Null);
  auto& whoosh = model->createChild("Whoosh")->addComponent<engine::SoundSource>();
  whoosh.clip = "click";
  mover.moveSound = &whoosh;
  model->localPosition = {100, -150, 200};
  mover.Move({100, -150, 200}, 0.5f, true, false);
  EXPECT_TRUE(engine::nullAudio()->played().empty());
  mover.Move({50, -500, -900}, 0.5f, true, false);
  EXPECT_EQ(engine::nullAudio()->played().size(), 1u);
  engine::shutdownAudio();
}

TEST_F(MoverTest, MoveTakesEaseAndLoopFromTheMoverSettings) {
  mover.moveEase = Ease::InQuad;
  mover.moveLoop = LoopType::PingPong;
  mover.Move({100, 0, 0}, 1.0f, true, false);
  // Half of the 1 s move: InQuad gives 0.5 * 0.5 = 0.25, so x is 25.
  frames(30);
  EXPECT_NEAR(model->localPosition.x, 25.0f, 0.05f);
  frames(60);  // on the way back, at the same point of the curve
  EXPECT_NEAR(model->localPosition.x, 25.0f, 0.05f);
  EXPECT_TRUE(mover.isMoving());
}

TEST_F(MoverTest, ANewMoveReplacesTheRunningOne) {
  mover.Move({-250, -150, 0}, 0.5f, true, false);
  frames(15);
  mover.Move({300, -150, 0}, 0.5f, true, false);
  frames(30);
  EXPECT_EQ(model->localPosition, (Vec3{300, -150, 0}));
  // Runs past the time the first move would have ended, to show that it does not pull the model
  // back.
  frames(30);
  EXPECT_EQ(model->localPosition, (Vec3{300, -150, 0}));
}

TEST_F(MoverTest, IgnoreTimeScaleRunsOnRealTime) {
  e.setTimeScale(0.0f);
  // With the time scale at 0, the real-time move must finish while the scaled one has not begun to
  // change anything.
  mover.Move({100, 0, 0}, 0.5f, true, true);
  mover.ScaleTo({0.5f, 0.5f, 0.5f}, 0.5f, true, false, Ease::Linear, LoopType::None);
  frames(30);
  EXPECT_EQ(model->localPosition.x, 100.0f);
  EXPECT_EQ(model->localScale, (Vec3{1, 1, 1}));  // scaled time stands still
  mover.ScaleTo({0.5f, 0.5f, 0.5f}, 0.5f, true, true, Ease::Linear, LoopType::None);
  frames(30);
  EXPECT_EQ(model->localScale, (Vec3{0.5f, 0.5f, 0.5f}));
}

TEST_F(MoverTest, ScaleToUsesTheGivenEaseAndLoopAndReplacesTheRunningScale) {
  mover.ScaleTo({2, 2, 2}, 1.0f, true, false, Ease::OutQuad, LoopType::Loop);
  // 1.5 s in, OutQuad at 0.5 is 0.75, so the scale is 1 + 0.75 * (2 - 1) = 1.75.
  frames(90);  // half way through the second round
  EXPECT_NEAR(model->localScale.x, 1.75f, 0.01f);
  mover.ScaleTo({0.5f, 0.5f, 0.5f}, 0.5f, true, false, Ease::Linear, LoopType::None);
  frames(30);
  EXPECT_EQ(model->localScale, (Vec3{0.5f, 0.5f, 0.5f}));
  frames(60);
  EXPECT_EQ(model->localScale, (Vec3{0.5f, 0.5f, 0.5f}));
  EXPECT_FALSE(mover.isScaling());
}

// The drawn scale and the canvas point include the parents' transform.
TEST(MoverCanvasTargets, WorldTargetsAreConvertedThroughTheParents) {
  engine::setLogToStdout(false);
  engine::Engine e;
  Object* parent = e.addToScene(std::make_unique<Object>("Parent"));
  parent->size = {200, 200};
  parent->localPosition = {100, 0, 30};  // pivot at (640, 960) on the canvas
  parent->localScale = {2, 2, 1};
  Object* child = parent->createChild("Child");
  auto& mover = child->addComponent<MRS_Manager>();
  mover.moveEase = Ease::Linear;

  // Offset from the parent's pivot, divided by its scale: (740 - 640) / 2 = 50, (1060 - 960) / 2 =
  // 50, (50 - 30) / 1 = 20. The zero duration applies it without a frame.
  mover.Move({740, 1060, 50}, 0.0f, false, false);
  expectNear(child->localPosition, {50, 50, 20});

  parent->localRotation = 90;  // a canvas step up is a step along the parent's x
  // The offset (0, 100) turned back by 90 degrees is (100, 0), and halving it gives (50, 0).
  mover.Move({640, 1060, 30}, 0.0f, false, false);
  expectNear(child->localPosition, {50, 0, 0});

  // The target is the drawn scale, so the parent's is divided out: 1 / 2 on x and y, 1 / 1 on z.
  mover.ScaleTo({1, 1, 1}, 0.0f, false, false, Ease::Linear, LoopType::None);
  expectNear(child->localScale, {0.5f, 0.5f, 1});

  // A zero scale cannot be divided out; the mover logs this and takes the target as a local
  // position.
  parent->localScale = {0, 0, 0};
  engine::clearRecentLogLines();
  mover.Move({10, 20, 0}, 0.0f, false, false);
  EXPECT_TRUE(engine::logContains("a parent has scale 0"));
  expectNear(child->localPosition, {10, 20, 0});
}

TEST(MoverScene, SettingsComeFromTheSceneFileAndCanPlayOnStart) {
  engine::setLogToStdout(false);
  // The component type must be registered before the loader meets its name in the JSON.
  engine::registerMotionComponents();
  engine::Engine e;
  engine::SceneLoader loader(RUNWAY_TEST_CONTENT);
  nlohmann::json scene = {
      {"objects",
       {{{"name", "Star"},
         {"components",
          {{{"type", "MRS_Manager"},
            {"moveOnStart", true},
            {"moveTarget", {0, 200, 0}},
            {"moveTime", 0.5},
            {"moveEase", "InOutSine"},
            {"rotateOnStart", true},
            {"rotateTarget", 360},
            {"rotateTime", 2},
            {"rotateLoop", "Loop"}}}}}}}};
  auto root = loader.buildFromJson(scene, "star.json");
  // The loaded object hangs under a root, so it is released from there and the engine takes
  // ownership.
  Object* star = e.addToScene(std::move(root->releaseChild(root->child(0))));
  auto* mover = star->getComponent<MRS_Manager>();
  ASSERT_NE(mover, nullptr);
  EXPECT_EQ(mover->moveEase, Ease::InOutSine);
  e.frame(kStep);  // start
  // One second: the 0.5 s move is done, and the 2 s turn is half way at 180 degrees and goes on
  // looping.
  for (int i = 0; i < 60; ++i) e.frame(kStep);
  EXPECT_EQ(star->localPosition, (Vec3{0, 200, 0}));
  EXPECT_NEAR(star->localRotation, 180.0f, 0.5f);
  EXPECT_TRUE(mover->isRotating());
}

}  // namespace
