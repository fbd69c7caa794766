#pragma once

#include "platform/core/component.h"
#include "platform/data/type_builder.h"
#include "platform/ui/pointer_handlers.h"

// A hold button of a ScrollViewSystem: isDown while a finger is pressed on it.
class ButtonScroll : public engine::Component,
                     public engine::PointerDownHandler,
                     public engine::PointerUpHandler {
 public:
  bool isDown = false;

  void onPointerDown(const engine::PointerEvent&) override { isDown = true; }
  void onPointerUp(const engine::PointerEvent&) override { isDown = false; }

  static void describe(engine::TypeBuilder<ButtonScroll>&) {}

 protected:
  // A hidden button never hears the finger come up; it must not scroll on.
  void onDisable() override { isDown = false; }
};
