#pragma once

// The shipped scenes from the content folder, driven as a player drives them:
// taps through hit testing and keys through the screen's key panels.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "game/game_components.h"
#include "platform/core/engine.h"
#include "platform/core/service_locator.h"
#include "platform/data/scene_loader.h"
#include "platform/media/audio.h"
#include "platform/platform_components.h"
#include "platform/services/config.h"
#include "platform/services/random.h"
#include "platform/ui/geometry.h"
#include "platform/ui/ui_system.h"
#include "game/progress/progress_fixture.h"

namespace game_test {

class ShippedSceneTest : public progress_test::ProgressTest {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  void SetUp() override {
    ProgressTest::SetUp();
    std::string error;
    // The main menu, where ways out lead, asks a loopback port for its promotion list.
    ASSERT_TRUE(config->loadFile(RUNWAY_TEST_FIXTURES "/promo/loopback_closed_port.json", error)) << error;
    engine::registerPlatformComponents();
    runway::registerGameComponents();
    engine::initAudio(engine::AudioBackend::Null, RUNWAY_TEST_CONTENT);
    engine::random().seed(1);
    engine.setSceneList(loader.readSceneList());
    engine.setSceneSource(loader.source());
  }

  engine::Object& at(const std::string& path) {
    engine::Object* o = engine.find(path);
    if (!o) throw std::runtime_error("the scene has no " + path);
    return *o;
  }
  bool shown(const std::string& path) { return at(path).activeInHierarchy(); }
  // A finger on the object's centre, through hit testing.
  void tap(const std::string& path) {
    const engine::Vec2 p = engine::screenCenterOf(at(path));
    ui->pointerDown(p);
    ui->pointerUp(p);
    engine.frame(kFrame);
  }
  void key(engine::UiKey k) {
    ui->keyPress(k);
    engine.frame(kFrame);
  }

  engine::ScopedService<engine::Config> config{std::make_unique<engine::Config>()};
  engine::SceneLoader loader{RUNWAY_TEST_CONTENT};
  engine::Engine engine;
  std::shared_ptr<engine::UiSystem> ui = engine::UiSystem::install(engine);
};

}  // namespace game_test
