/*
 * Moves and copies objects within the UI tree. Reparenting records the object's accumulated pose,
 * changes the parent, then solves for the local rotation, scale and position that give that pose
 * under the new parent. It works on the maps before perspective and inverts the arithmetic of
 * childGeometry, so the two must change together.
 */
#include "platform/ui/hierarchy.h"

#include <cmath>
#include <numbers>

#include "platform/core/log.h"
#include "platform/data/clone.h"
#include "platform/ui/geometry.h"

namespace engine {
namespace {

struct Pose {
  Vec2 pivot;      // canvas units, before perspective
  float z = 0;
  float angle = 0; // degrees
  float sx = 1, sy = 1, sz = 1;
};

Pose poseOf(const ElementGeometry& g) {
  Pose p;
  p.pivot = g.world.apply({0, 0});
  p.z = g.worldZ;
  p.angle = std::atan2(g.world.b, g.world.a) * 180.0f / std::numbers::pi_v<float>;
  p.sx = std::hypot(g.world.a, g.world.b);
  p.sy = std::hypot(g.world.c, g.world.d);
  // The angle comes from the x axis, so any mirroring must land on y: a scale of (-1, 1) reads
  // back as 180 degrees with scale (1, -1), which is the same map.
  if (g.world.determinant() < 0) p.sy = -p.sy;  // a mirrored element stays mirrored
  p.sz = g.zScale;
  return p;
}

// A parent scale of about zero can't be divided out, so the value passes through and stays finite.
float safeRatio(float num, float den) { return std::fabs(den) < 1e-9f ? num : num / den; }

}  // namespace

void setParentKeepScreen(Object& object, Object& newParent, int index) {
  if (!object.parent()) {
    log("setParentKeepScreen: '" + object.name() + "' has no parent to move it from.");
    return;
  }
  if (&newParent == &object || object.isAncestorOf(&newParent)) {
    log("setParentKeepScreen: '" + object.path() + "' can't move under '" + newParent.path() +
        "', which is inside it.");
    return;
  }
  // Must be read before setParent, because geometryOf follows the current parent chain.
  const Pose before = poseOf(geometryOf(object));
  object.setParent(&newParent, index);

  const ElementGeometry parent = geometryOf(newParent);
  const Pose up = poseOf(parent);
  object.localRotation = before.angle - up.angle;
  object.localScale = {safeRatio(before.sx, up.sx), safeRatio(before.sy, up.sy), safeRatio(before.sz, up.sz)};

  // Where the pivot must sit in the new parent's space, and the anchor point
  // it is measured from there.
  const Vec2 target = parent.world.inverse().apply(before.pivot);
  const Rect& r = parent.rect;
  const Vec2 aMin{r.xMin + r.width() * object.anchorMin.x, r.yMin + r.height() * object.anchorMin.y};
  const Vec2 aMax{r.xMin + r.width() * object.anchorMax.x, r.yMin + r.height() * object.anchorMax.y};
  const Vec2 anchorRef{aMin.x + (aMax.x - aMin.x) * object.pivot.x, aMin.y + (aMax.y - aMin.y) * object.pivot.y};
  // Undoes the depth sum: an old z of 300 under a parent at z 100 with z scale 2 becomes a local z
  // of 100.
  object.localPosition = {target.x - anchorRef.x, target.y - anchorRef.y,
                          safeRatio(before.z - parent.worldZ, parent.zScale)};
}

Object& copyTemplate(const Object& templateObject, Object& parent, int index) {
  return *parent.addChild(cloneObject(templateObject), index);
}

}  // namespace engine
