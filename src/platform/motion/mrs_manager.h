#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/data/type_builder.h"
#include "platform/media/sound_source.h"
#include "platform/motion/easing.h"
#include "platform/motion/tween.h"

namespace engine {

// The mover: moves, rotates and scales its own element with easing. The
// scene configures how it moves (ease and loop of movement, rotation and
// scale), and may let it play a configured move, turn or scale on its own
// when it starts. Code drives it through Move and ScaleTo. Each kind runs one
// tween at a time: a new call replaces the running tween of its kind, which
// carries on from wherever the element had got to.
class MRS_Manager : public Component {
 public:
  // --- movement ---
  Ease moveEase = Ease::OutCubic;
  LoopType moveLoop = LoopType::None;
  bool moveOnStart = false;  // play moveTarget over moveTime when the scene starts
  Vec3 moveTarget{};
  float moveTime = 1.0f;
  bool moveLocal = true;
  // Optional: played when a Move really goes somewhere (a whoosh under a
  // slide); a Move to where the element already is stays silent.
  Ref<SoundSource> moveSound;

  // --- rotation (degrees, counter-clockwise) ---
  Ease rotateEase = Ease::Linear;
  LoopType rotateLoop = LoopType::None;
  bool rotateOnStart = false;  // e.g. a target of 360 with Loop turns forever
  float rotateTarget = 0.0f;
  float rotateTime = 1.0f;

  // --- scale ---
  Ease scaleEase = Ease::Linear;
  LoopType scaleLoop = LoopType::None;
  bool scaleOnStart = false;
  Vec3 scaleTarget{1, 1, 1};
  float scaleTime = 1.0f;

  // The clock of the tweens played from the settings above.
  bool ignoreTimeScale = false;

  // Tweens the element's position to `targetPos` over `moveDelay` seconds
  // (the name is the game's; it is the duration) with the configured
  // movement ease and loop. `_isLocal` true: `targetPos` is a local position
  // (from the anchor point in the parent's rectangle, as localPosition);
  // false: a point on the canvas (canvas units from its bottom-left corner,
  // y up, z as the sum along the parents). `ignoreTimeScale` runs it on real time.
  void Move(Vec3 targetPos, float moveDelay, bool _isLocal, bool ignoreTimeScale);

  // Tweens the element's scale to `targetScale` over `scaleTime` seconds with
  // the given ease and loop. `scaleLocal` true: the local scale; false: the
  // scale as drawn, including the parents' scale. `unscaleTime` runs it on real time.
  void ScaleTo(Vec3 targetScale, float scaleTime, bool scaleLocal, bool unscaleTime, Ease _easeType,
               LoopType _loopType);

  // Plays the configured move, turn or scale now (scene buttons, scripts).
  void PlayMove();
  void PlayRotation();
  void PlayScale();
  // Leaves the element where it is.
  void Stop();

  // Whether the element's position / scale / rotation is being tweened.
  bool isMoving() const { return running(TweenChannel::Position); }
  bool isScaling() const { return running(TweenChannel::Scale); }
  bool isRotating() const { return running(TweenChannel::Rotation); }

  static void describe(TypeBuilder<MRS_Manager>& t);

 protected:
  void start() override;

 private:
  bool running(TweenChannel c) const {
    const Tweener* t = object().getComponent<Tweener>();
    return t && t->isRunning(c);
  }
};

}  // namespace engine
