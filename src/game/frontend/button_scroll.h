#pragma once

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/data/type_builder.h"
#include "platform/ui/pointer_handlers.h"

// An arrow of a ScrollViewSystem. A tap (a press shorter than kHoldSeconds)
// turns one page; a longer press holds the view scrolling until the finger
// comes up.
class ButtonScroll : public engine::Component,
                     public engine::PointerDownHandler,
                     public engine::PointerUpHandler {
 public:
  // Real time, so a paused game's strip still answers the finger.
  static constexpr double kHoldSeconds = 0.25;

  bool isDown = false;

  // Down long enough to scroll continuously.
  bool isHeld() const {
    return isDown && engine::frameClock().realTime - downAt_ >= kHoldSeconds - engine::kTimeEpsilon;
  }
  bool tapPending() const { return tapped_; }
  // Whether a tap came since the last call.
  bool takeTap() {
    const bool t = tapped_;
    tapped_ = false;
    return t;
  }

  void onPointerDown(const engine::PointerEvent&) override {
    isDown = true;
    downAt_ = engine::frameClock().realTime;
  }
  void onPointerUp(const engine::PointerEvent&) override {
    if (isDown && engine::frameClock().realTime - downAt_ < kHoldSeconds - engine::kTimeEpsilon) tapped_ = true;
    isDown = false;
  }

  static void describe(engine::TypeBuilder<ButtonScroll>&) {}

 protected:
  // A hidden button never hears the finger come up; it must not scroll on.
  void onDisable() override {
    isDown = false;
    tapped_ = false;
  }

 private:
  double downAt_ = 0;
  bool tapped_ = false;
};
