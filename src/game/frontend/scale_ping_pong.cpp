#include "game/frontend/scale_ping_pong.h"

#include "platform/core/engine.h"
#include "platform/motion/tween.h"

void ScalePingPong::start() {
  canScale = true;
  InitialScale = object().localScale;
  TargetScale = InitialScale * 0.9f;
}

bool ScalePingPong::wantsUpdate() const {
  if (engine::reduceMotion()) return (object().localScale - InitialScale).lengthSquared() > 0;
  return canScale || canWait;
}

void ScalePingPong::update() {
  // Reduce motion: the widget rests at its own size; the pulse picks up again if it is turned off.
  if (engine::reduceMotion()) {
    object().localScale = InitialScale;
    return;
  }
  if (!canScale) {
    if (canWait) {
      canWait = false;
      resting_ = true;
      startRoutine(ScaleWait());
    }
    return;
  }
  engine::Vec3& scale = object().localScale;
  const float step = MoveSpeed * engine::frameClock().deltaTime;
  if (isUp) {
    scale = engine::moveTowards(scale, InitialScale, step);
    if ((scale - InitialScale).lengthSquared() < 1e-10f) {
      isUp = false;
      if (canWait) canScale = false;
    }
  } else {
    scale = engine::moveTowards(scale, TargetScale, step);
    if ((scale - TargetScale).lengthSquared() < 1e-10f) isUp = true;
  }
}

void ScalePingPong::onDisable() {
  // Hiding the widget ends the rest's routine; without this the pulse would
  // never start again once the widget is shown.
  if (resting_) {
    resting_ = false;
    canScale = true;
    canWait = true;
  }
}

engine::Routine ScalePingPong::ScaleWait() {
  co_await engine::waitRealSeconds(waitTime);
  resting_ = false;
  canScale = true;
  canWait = true;
}

void ScalePingPong::describe(engine::TypeBuilder<ScalePingPong>& t) {
  t.setting("MoveSpeed", &ScalePingPong::MoveSpeed)
      .setting("canWait", &ScalePingPong::canWait)
      .setting("waitTime", &ScalePingPong::waitTime);
}
