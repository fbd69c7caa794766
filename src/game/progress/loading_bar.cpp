#include "game/progress/loading_bar.h"

#include <cmath>
#include <limits>

#include "platform/core/engine.h"
#include "platform/core/log.h"

engine::Routine LoadingBar(engine::Ref<engine::Image> fillBar, std::string target, float rate) {
  if (std::isnan(rate) || rate < 0) {
    engine::log("Loading bar toward '" + target + "': the rate " + std::to_string(rate) +
                " per second is unusable; filling at once.");
    rate = std::numeric_limits<float>::infinity();
  }
  if (!fillBar)
    engine::log("Loading bar toward '" + target + "' has no bar to show; it runs unseen.");

  // The bar's own fill is the truth while it exists (it keeps itself in 0..1);
  // `fill` stands in when there is none, clamped the same way.
  float fill = 0;
  auto setFill = [&fillBar, &fill](float value) {
    fill = value < 0 ? 0 : (value > 1 ? 1 : value);
    if (engine::Image* bar = fillBar.get()) bar->setFillAmount(value);
  };
  auto currentFill = [&fillBar, &fill]() {
    engine::Image* bar = fillBar.get();
    return bar ? bar->fillAmount() : fill;
  };

  // The bar's seconds are the time to make the next scene's pictures in.
  engine::Engine::current().preloadScene(target);
  setFill(0);
  for (;;) {
    if (currentFill() >= 1) {
      engine::loadScene(target);
      co_return;
    }
    // An endless rate fills at once even in a frame of no time (0 x inf is NaN).
    const float step = std::isinf(rate) ? 1.0f : rate * engine::frameClock().deltaTime;
    setFill(currentFill() + step);
    co_await engine::nextFrame();
  }
}
