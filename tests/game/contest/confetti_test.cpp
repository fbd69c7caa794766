#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/game_components.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/data/clone.h"
#include "platform/data/scene_loader.h"
#include "platform/media/particles.h"
#include "platform/platform_components.h"

namespace {

// The win's confetti rains for a while and then is gone: once its last
// piece has fallen it draws nothing and asks for no frames.
TEST(Confetti, EveryContestsWinConfettiEnds) {
  engine::setLogToStdout(false);
  engine::registerPlatformComponents();
  runway::registerGameComponents();
  engine::SceneLoader loader{RUNWAY_TEST_CONTENT};
  for (const char* scene : {"BridalFashiomMode", "DressUpDashMode", "FashionDivaMode", "FashionSagaMode"}) {
    SCOPED_TRACE(scene);
    std::unique_ptr<engine::Object> root = loader.buildScene(scene);
    ASSERT_TRUE(root);
    const engine::Object* confetti = root->find("Canvas/Confetti");
    ASSERT_TRUE(confetti);
    engine::Engine e;
    engine::Object* shown = e.addToScene(engine::cloneObject(*confetti));
    shown->setActive(true);
    auto* effect = shown->getComponent<engine::ParticleEffect>();
    ASSERT_TRUE(effect);
    e.runFor(1.0);
    EXPECT_GT(effect->particles().size(), 10u);
    e.runFor(15.0);
    EXPECT_FALSE(effect->isPlaying());
    EXPECT_FALSE(e.secondsUntilDue());
  }
}

}  // namespace
