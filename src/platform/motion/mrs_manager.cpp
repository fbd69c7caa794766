/*
 * Turns configured or coded moves, turns and scalings into tweens on the component's own object.
 * The Play methods pass the settings on, Move and ScaleTo first convert canvas or drawn values
 * into the parent's terms, and the tween functions do the animating. That conversion happens once
 * per call, so a parent that changes during the tween does not shift the target.
 */
#include "platform/motion/mrs_manager.h"

#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/ui/geometry.h"

namespace engine {
namespace {

// The local position that puts the object's pivot at a canvas point (as laid
// out, before the perspective of z); false when a parent is squashed flat
// (scale 0) and no such position exists.
bool canvasToLocal(const Object& o, Vec3 canvas, Vec3& local) {
  if (!o.parent()) {
    local = canvas;
    return true;
  }
  const ElementGeometry parent = geometryOf(*o.parent());
  // Guards the two steps below that need a non-zero scale: inverting the matrix and dividing by
  // zScale. `local` is left untouched on failure.
  if (std::fabs(parent.world.determinant()) < 1e-12f || parent.zScale == 0) return false;
  const Vec2 inParent = parent.world.inverse().apply({canvas.x, canvas.y});
  // The anchor reference point in the parent's rectangle, as childGeometry places it.
  const Rect& r = parent.rect;
  // The pivot picks a point between the two anchors: anchors 0 and 1 with pivot 0.5 give 0.5, the
  // middle of the parent. With equal anchors the pivot has no effect.
  const float ax = lerp(o.anchorMin.x, o.anchorMax.x, o.pivot.x);
  const float ay = lerp(o.anchorMin.y, o.anchorMax.y, o.pivot.y);
  const Vec2 anchor{r.xMin + r.width() * ax, r.yMin + r.height() * ay};
  // Undoes the parent's depth: canvas z 30 under a parent at 10 with zScale 2 becomes local z 10.
  local = {inParent.x - anchor.x, inParent.y - anchor.y, (canvas.z - parent.worldZ) / parent.zScale};
  return true;
}

// Multiplies the local scales of all ancestors, axis by axis, leaving out the object's own.
// Parents of 2 and 0.5 give 1, as does having no parent.
Vec3 parentsScale(const Object& o) {
  Vec3 s{1, 1, 1};
  for (const Object* p = o.parent(); p; p = p->parent())
    s = {s.x * p->localScale.x, s.y * p->localScale.y, s.z * p->localScale.z};
  return s;
}

// Delay and completion handler keep their defaults, so the mover's tweens start without waiting
// and notify nobody.
TweenOptions optionsOf(Ease e, LoopType l, bool realTime) {
  TweenOptions o;
  o.ease = e;
  o.loop = l;
  o.time = realTime ? TimeMode::Real : TimeMode::Scaled;
  return o;
}

}  // namespace

void MRS_Manager::describe(TypeBuilder<MRS_Manager>& t) {
  t.setting("moveEase", &MRS_Manager::moveEase)
      .setting("moveLoop", &MRS_Manager::moveLoop)
      .setting("moveOnStart", &MRS_Manager::moveOnStart)
      .setting("moveTarget", &MRS_Manager::moveTarget)
      .setting("moveTime", &MRS_Manager::moveTime)
      .setting("moveLocal", &MRS_Manager::moveLocal)
      .setting("moveSound", &MRS_Manager::moveSound)
      .setting("rotateEase", &MRS_Manager::rotateEase)
      .setting("rotateLoop", &MRS_Manager::rotateLoop)
      .setting("rotateOnStart", &MRS_Manager::rotateOnStart)
      .setting("rotateTarget", &MRS_Manager::rotateTarget)
      .setting("rotateTime", &MRS_Manager::rotateTime)
      .setting("scaleEase", &MRS_Manager::scaleEase)
      .setting("scaleLoop", &MRS_Manager::scaleLoop)
      .setting("scaleOnStart", &MRS_Manager::scaleOnStart)
      .setting("scaleTarget", &MRS_Manager::scaleTarget)
      .setting("scaleTime", &MRS_Manager::scaleTime)
      .setting("ignoreTimeScale", &MRS_Manager::ignoreTimeScale)
      .operation("PlayMove", &MRS_Manager::PlayMove)
      .operation("PlayRotation", &MRS_Manager::PlayRotation)
      .operation("PlayScale", &MRS_Manager::PlayScale)
      .operation("Stop", &MRS_Manager::Stop);
}

// The three kinds use separate tween channels, so they can run side by side.
void MRS_Manager::start() {
  if (moveOnStart) PlayMove();
  if (rotateOnStart) PlayRotation();
  if (scaleOnStart) PlayScale();
}

// Ease and loop come from the movement settings even when code calls this directly; only target,
// duration, space and clock are arguments.
void MRS_Manager::Move(Vec3 targetPos, float moveDelay, bool _isLocal, bool ignoreTimeScale_) {
  Vec3 local = targetPos;
  if (!_isLocal && !canvasToLocal(object(), targetPos, local)) {
    log("MRS_Manager on '" + object().path() +
        "': a parent has scale 0, so no local position reaches that canvas point; moving to it as a local position.");
    local = targetPos;
  }
  // Read before the tween is started, because a duration of 0 writes the new position at once and
  // the distance would then be 0.
  const Vec3 from = object().localPosition;
  const float dx = local.x - from.x, dy = local.y - from.y, dz = local.z - from.z;
  // Compares the squared distance, so the sound needs a move of more than one local unit: (0.7,
  // 0.7, 0) gives 0.98 and stays silent.
  if (moveSound && dx * dx + dy * dy + dz * dz > 1.0f) moveSound->play();
  tweenPosition(object(), local, moveDelay, optionsOf(moveEase, moveLoop, ignoreTimeScale_));
}

// Unlike Move, this takes ease and loop from the caller and ignores the scale settings.
void MRS_Manager::ScaleTo(Vec3 targetScale, float scaleTime_, bool scaleLocal, bool unscaleTime,
                          Ease _easeType, LoopType _loopType) {
  Vec3 local = targetScale;
  if (!scaleLocal) {
    const Vec3 p = parentsScale(object());
    // One zero axis is enough to use the whole target as a local scale, since each axis is divided
    // below.
    if (p.x == 0 || p.y == 0 || p.z == 0) {
      log("MRS_Manager on '" + object().path() +
          "': a parent has scale 0, so no local scale reaches that drawn scale; using it as a local scale.");
    } else {
      // A drawn scale of 1 under parents that multiply to 2 needs a local scale of 0.5.
      local = {targetScale.x / p.x, targetScale.y / p.y, targetScale.z / p.z};
    }
  }
  tweenScale(object(), local, scaleTime_, optionsOf(_easeType, _loopType, unscaleTime));
}

void MRS_Manager::PlayMove() { Move(moveTarget, moveTime, moveLocal, ignoreTimeScale); }

// The target is an absolute angle, not an amount to add: from 90 to a target of 360 the element
// turns by 270 degrees.
void MRS_Manager::PlayRotation() {
  tweenRotation(object(), rotateTarget, rotateTime, optionsOf(rotateEase, rotateLoop, ignoreTimeScale));
}

// The configured target is taken as a local scale; there is no setting for the drawn scale.
void MRS_Manager::PlayScale() {
  ScaleTo(scaleTarget, scaleTime, true, ignoreTimeScale, scaleEase, scaleLoop);
}

// Also ends tweens that other code started on this object, because they share its one Tweener.
void MRS_Manager::Stop() { stopTweens(object()); }

}  // namespace engine
