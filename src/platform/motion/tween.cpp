/*
 * Animates an object's position, scale and rotation, with one slot per channel. The free functions
 * find or add the object's Tweener, play() fills the slot, and update() advances it each frame,
 * writes the eased value and, on landing, empties the slot before calling the completion handler.
 * Ids tell a tween from its successor in the same slot. The id counter and the reduce-motion
 * switch are shared by the whole process.
 */
#include "platform/motion/tween.h"

#include <cmath>
#include <string>

#include "platform/core/clock.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace engine {
namespace {

// Frame deltas are floats; summing 60 of them may fall a hair short of 1 s.
constexpr double kLandTolerance = 1e-6;

// Read on every advance, so a change also affects tweens that are already running.
bool reduceMotionOn = false;

// Starts at 1, so the 0 of a default-made handle matches no tween.
std::uint64_t nextTweenId() {
  static std::uint64_t next = 1;
  return next++;
}

const char* channelName(TweenChannel c) {
  switch (c) {
    case TweenChannel::Position: return "position";
    case TweenChannel::Scale: return "scale";
    case TweenChannel::Rotation: return "rotation";
  }
  return "?";
}

// Looks before adding, so repeated tweens share one component and can replace each other.
Tweener& tweenerOf(Object& object) {
  if (auto* t = object.getComponent<Tweener>()) return *t;
  return object.addComponent<Tweener>();
}

}  // namespace

bool TweenHandle::active() const {
  Tweener* t = owner_.get();
  return t && t->isRunning(channel_, id_);
}

// The check keeps an old handle from stopping the newer tween that took over its channel.
void TweenHandle::stop() {
  if (active()) owner_->stop(channel_);
}

// Rotation travels in x with y and z at 0, which lets one Vec3 interpolation serve all three
// channels; write() takes x back out.
Vec3 Tweener::read(TweenChannel c) const {
  const Object& o = object();
  switch (c) {
    case TweenChannel::Position: return o.localPosition;
    case TweenChannel::Scale: return o.localScale;
    case TweenChannel::Rotation: return {o.localRotation, 0, 0};
  }
  return {};
}

void Tweener::write(TweenChannel c, Vec3 v) {
  Object& o = object();
  switch (c) {
    case TweenChannel::Position: o.localPosition = v; break;
    case TweenChannel::Scale: o.localScale = v; break;
    case TweenChannel::Rotation: o.localRotation = v.x; break;
  }
}

// Bad input is logged and corrected rather than refused. A tween already in the slot is dropped
// without its completion handler being called.
TweenHandle Tweener::play(TweenChannel channel, Vec3 target, float duration, TweenOptions options) {
  const std::string where = std::string("Tween of the ") + channelName(channel) + " of '" +
                            object().path() + "'";
  if (!std::isfinite(duration) || duration < 0) {
    log(where + ": the duration " + std::to_string(duration) + " is not a length of time; it lands at once.");
    // Must come before the loop check below: a looping tween with duration -1 becomes 0 here and
    // is then made non-looping.
    duration = 0;
  }
  if (!std::isfinite(options.delay) || options.delay < 0) {
    log(where + ": the delay " + std::to_string(options.delay) + " is not a length of time; it starts at once.");
    options.delay = 0;
  }
  if (duration == 0 && options.loop != LoopType::None) {
    log(where + ": a looping tween needs a duration above 0; it lands at once instead.");
    // Looping divides by the duration in advance(), so 0 must not get that far.
    options.loop = LoopType::None;
  }

  Tween tween;
  tween.id = nextTweenId();
  // The start value is taken now, not when the delay ends.
  tween.from = read(channel);
  tween.to = target;
  tween.duration = duration;
  // Lets update() skip the frame in which the tween was started, whether that happens before or
  // after this component's turn.
  tween.startFrame = Engine::hasCurrent() ? Engine::current().clock().frame : 0;
  // Must precede the move of `options` below, which would take the handler along. Without a named
  // owner the Tweener itself is the owner.
  if (options.onComplete.handler)
    tween.completed.add(options.onComplete.owner ? *options.onComplete.owner : *this,
                        std::move(options.onComplete.handler));
  tween.options = std::move(options);
  // Copied because the slot may be empty, or hold another tween started by the handler, by the
  // time the handle is made.
  const std::uint64_t id = tween.id;
  slot(channel) = std::move(tween);

  // A zero-length tween is a plain set: landing now keeps "ScaleTo over 0 s"
  // from leaving one frame at the old value.
  if (duration == 0 && slot(channel)->options.delay == 0) {
    write(channel, target);
    // Moved out and the slot emptied before the call, so the handler can start a new tween on this
    // channel without having it erased.
    Event<> done = std::move(slot(channel)->completed);
    slot(channel).reset();
    done();
  }
  return TweenHandle(Ref<Tweener>(this), channel, id);
}

void Tweener::stop(TweenChannel channel) { slot(channel).reset(); }

void Tweener::stopAll() {
  for (auto& t : tweens_) t.reset();
}

bool Tweener::advance(TweenChannel c, Tween& tween, double dt) {
  tween.elapsed += dt;
  // Time since the delay ended: delay 0.5 and elapsed 1.5 give 1, which is progress 0.5 for a
  // duration of 2.
  const double active = tween.elapsed - tween.options.delay;
  if (active < 0) return false;
  const double d = tween.duration;
  double progress = 0;
  bool landed = false;
  switch (tween.options.loop) {
    case LoopType::None:
      if (active + kLandTolerance >= d) {
        progress = 1;
        landed = true;
      } else {
        progress = active / d;
      }
      break;
    case LoopType::Loop:
      progress = std::fmod(active, d) / d;
      break;
    case LoopType::PingPong: {
      // Even legs run forward, odd ones back: with a duration of 1, a time of 2.25 gives 0.25 and
      // 1.25 gives 0.75.
      const double leg = std::floor(active / d);
      const double within = std::fmod(active, d) / d;
      progress = std::fmod(leg, 2.0) == 0 ? within : 1.0 - within;
      break;
    }
  }
  // With reduced motion the target is written early while `landed` stays false, so the completion
  // handler still waits for the full time.
  if (landed || (reduceMotionOn && tween.options.loop == LoopType::None)) {
    write(c, tween.to);  // exactly the target, whatever the curve
  } else if (reduceMotionOn) {
    write(c, tween.from);
  } else {
    write(c, lerp(tween.from, tween.to, ease(tween.options.ease, static_cast<float>(progress))));
  }
  return landed;
}

void Tweener::update() {
  const FrameClock& clock = Engine::current().clock();
  for (std::size_t i = 0; i < tweens_.size(); ++i) {
    auto channel = static_cast<TweenChannel>(i);
    auto& s = slot(channel);
    // Also covers a handler that starts a tween on a later channel during this loop: it carries
    // the current frame and is passed over.
    if (!s || s->startFrame == clock.frame) continue;
    const double dt = s->options.time == TimeMode::Real ? clock.realDeltaTime : clock.deltaTime;
    if (!advance(channel, *s, dt)) continue;
    // Cleared before the handler runs, so it may chain a new tween on the same channel.
    Event<> done = std::move(s->completed);
    s.reset();
    done();
  }
}

TweenHandle tweenPosition(Object& object, Vec3 target, float duration, TweenOptions options) {
  return tweenerOf(object).play(TweenChannel::Position, target, duration, std::move(options));
}

TweenHandle tweenScale(Object& object, Vec3 target, float duration, TweenOptions options) {
  return tweenerOf(object).play(TweenChannel::Scale, target, duration, std::move(options));
}

TweenHandle tweenRotation(Object& object, float degrees, float duration, TweenOptions options) {
  return tweenerOf(object).play(TweenChannel::Rotation, {degrees, 0, 0}, duration, std::move(options));
}

// Looks the component up directly, so stopping an object that has no tweens does not add a
// Tweener.
void stopTweens(Object& object) {
  if (auto* t = object.getComponent<Tweener>()) t->stopAll();
}

void setReduceMotion(bool on) { reduceMotionOn = on; }
bool reduceMotion() { return reduceMotionOn; }

}  // namespace engine
