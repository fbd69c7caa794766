#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/routine.h"
#include "platform/data/type_builder.h"

// The pulse: its widget shrinks to 90 % and grows back, over and over; with
// canWait it rests waitTime real seconds after each full pulse. The scale
// moves along the straight line between the two scale vectors at MoveSpeed
// per second of game time.
class ScalePingPong : public engine::Component {
 public:
  float MoveSpeed = 0.5f;
  bool canWait = false;
  float waitTime = 1.0f;  // real seconds

  engine::Vec3 InitialScale{1, 1, 1};
  engine::Vec3 TargetScale{0.9f, 0.9f, 0.9f};
  bool isUp = false;     // growing back
  bool canScale = false; // false while resting

  static void describe(engine::TypeBuilder<ScalePingPong>& t);

 protected:
  void start() override;
  void update() override;
  // Moving, or about to rest; under reduce motion only until it is back at its size.
  bool wantsUpdate() const override;
  void onDisable() override;

 private:
  engine::Routine ScaleWait();
  // A rest is under way; it ends with the routine if the widget is hidden.
  bool resting_ = false;
};
