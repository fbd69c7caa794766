/*
 * Steps an engine at a fixed 1/60 s and checks how many particles an effect holds, where they are
 * and when it stops. A test sets configure first, then calls effect(), which applies it to a
 * detached object and adds that object to the scene. frames() then advances the engine, and the
 * checks read the effect's live particles, isPlaying() or the log. The test of frame requests
 * builds an engine per case instead, so no other object can keep it awake.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/data/clone.h"
#include "platform/media/media_components.h"
#include "platform/media/particles.h"
#include "platform/services/random.h"

using engine::Object;
using engine::ParticleEffect;

namespace {

constexpr double kStep = 1.0 / 60.0;

class ParticlesTest : public ::testing::Test {
 protected:
  // The random source and the log are shared by the whole process, so each test reseeds to draw
  // the same numbers whatever ran before it.
  void SetUp() override {
    engine::setLogToStdout(false);
    engine::registerMediaComponents();
    engine::random().seed(7);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) e.frame(kStep);
  }
  // Built detached, so the settings are in place before it first plays.
  ParticleEffect& effect(const std::string& name, bool active = true) {
    auto o = std::make_unique<Object>(name);
    o->setActive(active);
    auto& fx = o->addComponent<ParticleEffect>();
    // Set before configure so a test may still override it. With no jitter the particles of a
    // burst die on one predictable frame.
    fx.lifetimeJitter = 0;
    configure(fx);
    e.addToScene(std::move(o));
    return fx;
  }
  // Read at the moment effect() is called: assigning a new one later changes only effects made
  // after that.
  std::function<void(ParticleEffect&)> configure = [](ParticleEffect&) {};
  engine::Engine e;
};

TEST_F(ParticlesTest, ABurstEmitsItsCountAtThePivotAndEndsWithTheLifetime) {
  configure = [](ParticleEffect& fx) {
    fx.count = 25;
    fx.lifetime = 1.0f;
  };
  ParticleEffect& fx = effect("Burst");
  // Adding an active object is enough to start the effect; no frame has run yet.
  EXPECT_TRUE(fx.isPlaying());
  frames(1);
  ASSERT_EQ(fx.particles().size(), 25u);
  for (const auto& p : fx.particles()) EXPECT_EQ(p.position, (engine::Vec2{0, 0}));
  // The first frame emits at age 0, so after 60 frames the particles are 59/60 s old and still
  // alive. Frame 61 completes their second.
  frames(59);
  EXPECT_EQ(fx.particles().size(), 25u);
  frames(1);
  EXPECT_TRUE(fx.particles().empty());
  EXPECT_FALSE(fx.isPlaying());
  frames(120);  // a plain burst does not come back
  EXPECT_TRUE(fx.particles().empty());
}

TEST_F(ParticlesTest, ParticlesFlyFallGrowAndFade) {
  configure = [](ParticleEffect& fx) {
    fx.count = 1;
    fx.lifetime = 2.0f;
    fx.direction = 0;  // to the right
    fx.spread = 0;
    fx.minSpeed = fx.maxSpeed = 100;
    fx.gravity = 200;
    fx.startSize = 10;
    fx.endSize = 30;
    fx.fadeStart = 0.5f;
    fx.colors = {engine::Color{255, 0, 0, 200}};
  };
  ParticleEffect& fx = effect("Spark");
  frames(1 + 30);  // 0.5 s old
  const engine::Particle p = fx.particles().at(0);
  EXPECT_NEAR(p.position.x, 50.0f, 0.01f);
  // Stepping at 60 frames a second gives 24.2 or 25.8, depending on whether speed or position is
  // updated first, hence the wide tolerance.
  EXPECT_NEAR(p.position.y, -25.0f, 1.0f);  // half g t^2, stepped per frame
  EXPECT_LT(p.velocity.y, 0.0f);
  // A quarter of the 2 s life has passed: 10 + (30 - 10) * 0.25 = 15.
  EXPECT_NEAR(p.size, 15.0f, 0.01f);
  EXPECT_EQ(p.color.a, 200);  // not fading before half its life
  frames(60);                 // 1.5 s old: half way through the fade
  // The fade runs from 1 s to 2 s, so at 1.5 s half of the alpha of 200 is left.
  EXPECT_NEAR(fx.particles().at(0).color.a, 100, 1);
  EXPECT_EQ(fx.particles().at(0).color.r, 255);
}

TEST_F(ParticlesTest, LoopingBurstsAndStreamsKeepTheirRate) {
  configure = [](ParticleEffect& fx) {
    fx.count = 5;
    fx.lifetime = 10.0f;
    fx.loop = true;
    fx.duration = 0.5f;
  };
  ParticleEffect& bursts = effect("Bursts");
  configure = [](ParticleEffect& fx) {
    fx.count = 60;  // per second
    fx.lifetime = 10.0f;
    fx.burst = false;
    fx.duration = 1.0f;
  };
  ParticleEffect& stream = effect("Stream");
  // Nothing dies within the 10 s lifetime, so the sizes below count all that was emitted. Bursts
  // come at 0, 0.5, 1, 1.5 and 2 s, which makes 5, then 10, then 25.
  frames(1);
  EXPECT_EQ(bursts.particles().size(), 5u);
  frames(30);
  EXPECT_EQ(bursts.particles().size(), 10u);
  frames(90);
  EXPECT_EQ(bursts.particles().size(), 25u);
  EXPECT_NEAR(static_cast<double>(stream.particles().size()), 60.0, 1.0);
  EXPECT_TRUE(stream.isPlaying());
  // Left running, it would burst again at 2.5 s and 3 s and hold 35.
  bursts.stop();
  frames(60);
  EXPECT_EQ(bursts.particles().size(), 25u);  // the living finish their life
}

// A window sleeps once nothing asks for frames: an effect that ends asks for
// them while it emits or any particle lives, and not after.
TEST_F(ParticlesTest, AnEffectAsksForFramesUntilItsLastParticleDies) {
  struct Case {
    const char* name;
    bool burst, loop, removeWhenDone;
    int framesLeft;  // frames from the start after which it should ask for none (0: never)
  };
  // A stream of 0.5 s, each particle living 1 s: the last dies 1.5 s in.
  const Case cases[] = {{"a burst", true, false, false, 61},
                        {"a stream", false, false, false, 89},
                        {"a burst that removes itself", true, false, true, 62},
                        {"a looping stream", false, true, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine own;
    configure = [&c](ParticleEffect& fx) {
      fx.count = 20;
      fx.lifetime = 1.0f;
      fx.lifetimeJitter = 0;
      fx.burst = c.burst;
      fx.loop = c.loop;
      fx.duration = 0.5f;
      fx.removeWhenDone = c.removeWhenDone;
    };
    auto o = std::make_unique<Object>(c.name);
    configure(o->addComponent<ParticleEffect>());
    own.addToScene(std::move(o));
    int ran = 0;
    // The cap of 400 is far past the longest ending case, so an effect that never lets the engine
    // sleep fails the check below instead of hanging the test.
    for (; ran < 400 && own.secondsUntilDue(); ++ran) own.frame(kStep);
    if (c.framesLeft == 0) {
      EXPECT_EQ(ran, 400);
    } else {
      EXPECT_NEAR(ran, c.framesLeft, 4);
    }
  }
}

TEST_F(ParticlesTest, AFinishedCopyRemovesItsObjectAndTheTemplateStays) {
  configure = [](ParticleEffect& fx) {
    fx.count = 8;
    fx.lifetime = 0.5f;
    fx.removeWhenDone = true;
  };
  ParticleEffect& templ = effect("ScoreBurst", false);
  Object* copy = e.addToScene(engine::cloneObject(templ.object()));
  // The clone carries the template's name, and find() looks up by name, so the two must be told
  // apart.
  copy->setName("Copy");
  copy->setActive(true);  // shown, as the score burst's copy is
  frames(1);
  ASSERT_NE(e.find("Copy"), nullptr);
  EXPECT_EQ(copy->getComponent<ParticleEffect>()->particles().size(), 8u);
  // Frame 31 ends the 0.5 s life and frame 32 leaves room for the removal. The copy pointer must
  // not be used after this.
  frames(31);
  EXPECT_EQ(e.find("Copy"), nullptr);
  EXPECT_NE(e.find("ScoreBurst"), nullptr);
  EXPECT_TRUE(templ.particles().empty());
}

TEST_F(ParticlesTest, HidingClearsAndShowingPlaysAfresh) {
  configure = [](ParticleEffect& fx) {
    fx.count = 12;
    fx.lifetime = 5.0f;
  };
  ParticleEffect& fx = effect("CoinsAnim");
  frames(10);
  fx.object().setActive(false);
  // Hiding clears at once, without a frame; the 5 s lifetime rules out that they simply died.
  EXPECT_TRUE(fx.particles().empty());
  fx.object().setActive(true);
  frames(1);
  EXPECT_EQ(fx.particles().size(), 12u);
  fx.stopAndClear();
  EXPECT_FALSE(fx.isPlaying());
}

TEST_F(ParticlesTest, ANegativeCountIsLoggedAndEmitsNothing) {
  configure = [](ParticleEffect& fx) { fx.count = -5; };
  // Cleared before the effect is made, since the complaint may be logged as soon as it starts.
  engine::clearRecentLogLines();
  ParticleEffect& fx = effect("Bad");
  frames(2);
  EXPECT_TRUE(fx.particles().empty());
  EXPECT_FALSE(fx.isPlaying());
  EXPECT_TRUE(engine::logContains("is below 0"));
}

}  // namespace
