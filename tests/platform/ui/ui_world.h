#pragma once

#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_components.h"
#include "platform/ui/ui_system.h"

namespace engine::testkit {

// An engine with a canvas and its UI system, and shorthands to put elements
// on it and to touch them the way a finger does (input step = one frame).
struct UiWorld {
  UiWorld() {
    setLogToStdout(false);
    registerUiComponents();  // template copies copy registered types only
    canvasObject = engine.addToScene(std::make_unique<Object>("Canvas"));
    canvasObject->addComponent<Canvas>();
    ui = UiSystem::install(engine);
  }

  // An element with an Image (so it catches the pointer) at `pos` from the
  // centre of its parent.
  Object& element(const std::string& name, Vec2 pos, Vec2 size, Object* parent = nullptr) {
    Object& o = *(parent ? parent : canvasObject)->createChild(name);
    o.localPosition = {pos.x, pos.y, 0};
    o.size = size;
    o.addComponent<Image>();
    return o;
  }
  // An element with a Button that counts its presses into `presses`.
  Button& button(const std::string& name, Vec2 pos, Vec2 size, int& presses, Object* parent = nullptr) {
    Button& b = element(name, pos, size, parent).addComponent<Button>();
    b.addListener([&presses] { ++presses; });
    return b;
  }

  void frame() { engine.frame(1.0 / 60.0); }
  void tapAt(Vec2 at) {
    ui->pointerDown(at);
    frame();
    ui->pointerUp(at);
    frame();
  }
  void drag(Vec2 from, Vec2 to, int steps = 6) {
    ui->pointerDown(from);
    frame();
    for (int i = 1; i <= steps; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(steps);
      ui->pointerMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
      frame();
    }
    ui->pointerUp(to);
    frame();
  }

  Engine engine;
  Object* canvasObject = nullptr;
  std::shared_ptr<UiSystem> ui;
};

// The canvas centre: where an element at pos (0, 0) under the canvas sits.
inline constexpr Vec2 kCentre{540, 960};

}  // namespace engine::testkit
