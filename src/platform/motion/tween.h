#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>
#include <type_traits>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/data/type_builder.h"
#include "platform/motion/easing.h"

namespace engine {

// What a tween does when it reaches its end: stop there, start again from
// the beginning, or run back and forth. Looping tweens run until replaced,
// stopped or their object is destroyed.
enum class LoopType { None, Loop, PingPong };

template <>
struct EnumNames<LoopType> {
  static constexpr const char* names[] = {"None", "Loop", "PingPong"};
};

// Which clock drives a tween: scaled game time (stops while the game is
// paused with a time scale of 0) or real time.
enum class TimeMode { Scaled, Real };

// The transform values a tween can drive; an object has at most one running
// tween per channel, a new one replaces the old from wherever it had got to.
enum class TweenChannel { Position, Scale, Rotation };

// A completion handler and the component it belongs to; it is not called
// once that component is gone. Without an owner it belongs to the tweened
// object, so a plain function may be assigned when it captures nothing that
// dies before the object:
//
//   o.onComplete = {*this, [this] { Pulse(); }};
struct TweenListener {
  const Component* owner = nullptr;
  std::function<void()> handler;

  TweenListener() = default;
  TweenListener(const Component& by, std::function<void()> h) : owner(&by), handler(std::move(h)) {}
  template <class F>
    requires std::invocable<F&> && (!std::same_as<std::remove_cvref_t<F>, TweenListener>)
  TweenListener(F&& f) : handler(std::forward<F>(f)) {}  // NOLINT(google-explicit-constructor)
};

struct TweenOptions {
  Ease ease = Ease::Linear;
  LoopType loop = LoopType::None;
  TimeMode time = TimeMode::Scaled;
  float delay = 0;  // seconds on the tween's clock before it starts moving
  // Runs once when a non-looping tween reaches its end; not when it is
  // replaced, stopped or destroyed.
  TweenListener onComplete;
};

class Tweener;

// Names one started tween. Safe to keep: it reports inactive once the tween
// ended, was replaced, or its object is gone.
class TweenHandle {
 public:
  TweenHandle() = default;
  TweenHandle(Ref<Tweener> owner, TweenChannel channel, std::uint64_t id)
      : owner_(std::move(owner)), channel_(channel), id_(id) {}
  bool active() const;
  void stop();

 private:
  Ref<Tweener> owner_;
  TweenChannel channel_ = TweenChannel::Position;
  std::uint64_t id_ = 0;
};

// Runs the tweens of the object it sits on, once per frame in its update, so
// they advance only while the object is active and end with it. Usually added
// on demand by tweenPosition / tweenScale / tweenRotation.
//
// Timing: a tween started in frame F first moves in frame F + 1 and lands on
// its target in the first frame where its clock has run `delay + duration`
// seconds since F (so 1 s at 60 frames a second ends 60 frames later).
class Tweener : public Component {
 public:
  Tweener() = default;
  // A template copy starts without the original's running tweens.
  Tweener(const Tweener& other) : Component(other) {}

  // `target` is x, y, z for position and scale, and x alone (degrees) for rotation.
  TweenHandle play(TweenChannel channel, Vec3 target, float duration, TweenOptions options);
  void stop(TweenChannel channel);
  void stopAll();
  bool isRunning(TweenChannel channel) const { return slot(channel).has_value(); }
  bool isRunning(TweenChannel channel, std::uint64_t id) const {
    return slot(channel) && slot(channel)->id == id;
  }

 protected:
  void update() override;
  bool wantsUpdate() const override {
    for (const auto& t : tweens_)
      if (t) return true;
    return false;
  }

 private:
  struct Tween {
    std::uint64_t id = 0;
    Vec3 from, to;
    float duration = 0;
    TweenOptions options;
    Event<> completed;
    double elapsed = 0;  // on the tween's clock, delay included
    std::uint64_t startFrame = 0;
  };

  std::optional<Tween>& slot(TweenChannel c) { return tweens_[static_cast<std::size_t>(c)]; }
  const std::optional<Tween>& slot(TweenChannel c) const {
    return tweens_[static_cast<std::size_t>(c)];
  }
  Vec3 read(TweenChannel c) const;
  void write(TweenChannel c, Vec3 v);
  // Advances one channel by dt; true once a non-looping tween has landed.
  bool advance(TweenChannel c, Tween& tween, double dt);

  std::array<std::optional<Tween>, 3> tweens_;
};

// Tween the object's local position / local scale / local rotation (degrees)
// to `target` over `duration` seconds. Replaces a running tween of the same
// channel on that object. A duration of 0 (with no delay) lands at once.
TweenHandle tweenPosition(Object& object, Vec3 target, float duration, TweenOptions options = {});
TweenHandle tweenScale(Object& object, Vec3 target, float duration, TweenOptions options = {});
TweenHandle tweenRotation(Object& object, float degrees, float duration, TweenOptions options = {});
// Stops every tween of the object where it is.
void stopTweens(Object& object);

// The player's "reduce motion" choice, for the whole process. While it is on,
// a tween puts its object at the target as soon as it would start moving and
// holds it there; a looping tween holds its object where it started. Either
// way the tween keeps its clock: it ends, and calls its completion handler,
// in the same frame as it would have moved, so whatever waits on it keeps
// its pacing. Code that animates without tweens reads reduceMotion() itself.
void setReduceMotion(bool on);
bool reduceMotion();

}  // namespace engine
