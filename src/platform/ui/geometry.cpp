/*
 * Turns anchors, pivots, sizes and depths of the object tree into rectangles and affine maps on
 * the reference canvas, and answers bounds and hit tests from them. geometryOf climbs to a root or
 * a top-level Canvas, then placedGeometry and childGeometry build each level from its parent's
 * result on the way back down. Nothing is cached, so a query reads the tree's current values and
 * pays for the whole climb. Children build on the parent's world map, while perspective goes only
 * into screen, so depth scaling doesn't compound down the tree.
 */
#include "platform/ui/geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/ui/canvas.h"

namespace engine {

Rect Rect::intersect(const Rect& o) const {
  return {std::max(xMin, o.xMin), std::max(yMin, o.yMin), std::min(xMax, o.xMax), std::min(yMax, o.yMax)};
}

Affine Affine::rotation(float degrees) {
  const float r = degrees * std::numbers::pi_v<float> / 180.0f;
  const float cs = std::cos(r), sn = std::sin(r);
  return {cs, sn, -sn, cs, 0, 0};
}

Affine Affine::inverse() const {
  const float det = determinant();
  // A caller that must tell a collapsed map from a true identity has to test the determinant
  // itself, as containsScreenPoint does.
  if (std::fabs(det) < 1e-12f) return {};
  const float id = 1.0f / det;
  Affine r;
  r.a = d * id;
  r.b = -b * id;
  r.c = -c * id;
  r.d = a * id;
  // The inverse offset is the inverted linear part applied to the negated translation, so r.a to
  // r.d must be set first.
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  return r;
}

Affine Affine::operator*(const Affine& o) const {
  return {a * o.a + c * o.b,         b * o.a + d * o.b,         a * o.c + c * o.d,
          b * o.c + d * o.d,         a * o.tx + c * o.ty + tx,  b * o.tx + d * o.ty + ty};
}

std::array<Vec2, 4> ElementGeometry::screenCorners() const {
  return {screen.apply({rect.xMin, rect.yMin}), screen.apply({rect.xMax, rect.yMin}),
          screen.apply({rect.xMax, rect.yMax}), screen.apply({rect.xMin, rect.yMax})};
}

Rect Rect::bounding(std::initializer_list<Vec2> points) {
  // Starting from a real point, not from zeros, keeps the origin out of the bounds.
  const Vec2 first = *points.begin();
  Rect r{first.x, first.y, first.x, first.y};
  for (const Vec2& p : points) {
    r.xMin = std::min(r.xMin, p.x);
    r.yMin = std::min(r.yMin, p.y);
    r.xMax = std::max(r.xMax, p.x);
    r.yMax = std::max(r.yMax, p.y);
  }
  return r;
}

Rect ElementGeometry::screenBounds() const {
  const auto c = screenCorners();
  return Rect::bounding({c[0], c[1], c[2], c[3]});
}

bool ElementGeometry::containsScreenPoint(Vec2 p) const {
  // A collapsed map would invert to the identity, and the raw canvas point would then be compared
  // with the local rectangle.
  if (behindViewer || std::fabs(screen.determinant()) < 1e-12f) return false;
  const Vec2 l = screenToLocal(p);
  // Rectangles whose size is smaller than their stretch come out inverted.
  const float x0 = std::min(rect.xMin, rect.xMax), x1 = std::max(rect.xMin, rect.xMax);
  const float y0 = std::min(rect.yMin, rect.yMax), y1 = std::max(rect.yMin, rect.yMax);
  return l.x >= x0 && l.x <= x1 && l.y >= y0 && l.y <= y1;
}

ElementGeometry canvasGeometry(float perspective) {
  ElementGeometry g;
  g.rect = {0, 0, kCanvasWidth, kCanvasHeight};
  g.perspective = perspective;
  return g;
}

ElementGeometry childGeometry(const ElementGeometry& parent, const Object& child, float perspective) {
  const Rect& p = parent.rect;
  const Vec2 pSize{p.width(), p.height()};
  const Vec2 aMin{p.xMin + pSize.x * child.anchorMin.x, p.yMin + pSize.y * child.anchorMin.y};
  const Vec2 aMax{p.xMin + pSize.x * child.anchorMax.x, p.yMin + pSize.y * child.anchorMax.y};
  // The size adds to the anchored span: under a 1080-wide parent, anchors 0 to 1 with size -40
  // give 1040, while equal anchors give just the size.
  const float w = aMax.x - aMin.x + child.size.x;
  const float h = aMax.y - aMin.y + child.size.y;
  const Vec2 anchorRef{aMin.x + (aMax.x - aMin.x) * child.pivot.x, aMin.y + (aMax.y - aMin.y) * child.pivot.y};
  const Vec2 pivotAt{anchorRef.x + child.localPosition.x, anchorRef.y + child.localPosition.y};

  ElementGeometry g;
  g.rect = {-child.pivot.x * w, -child.pivot.y * h, (1 - child.pivot.x) * w, (1 - child.pivot.y) * h};
  // Scale applies first, then rotation, then the move, so the element turns and scales about its
  // pivot.
  const Affine local = Affine::translation(pivotAt) * Affine::rotation(child.localRotation) *
                       Affine::scaling(child.localScale.x, child.localScale.y);
  g.world = parent.world * local;
  // The ancestors' z scale stretches this z; the child's own z scale reaches only its descendants,
  // through zScale.
  g.worldZ = parent.worldZ + child.localPosition.z * parent.zScale;
  g.zScale = parent.zScale * child.localScale.z;
  g.perspective = perspective;
  const float depth = perspective + g.worldZ;
  if (depth <= 1e-3f) {
    // At or behind the viewer: nothing to draw or touch.
    g.behindViewer = true;
    g.depthScale = 0;
    g.screen = Affine::scaling(0, 0);
    return g;
  }
  // With perspective 1500, z -500 gives 1.5 and z 1500 gives 0.5.
  g.depthScale = perspective / depth;
  g.screen = g.depthScale == 1.0f
                 ? g.world
                 : Affine::scalingAbout({kCanvasWidth * 0.5f, kCanvasHeight * 0.5f}, g.depthScale) * g.world;
  return g;
}

ElementGeometry placedGeometry(const ElementGeometry& parent, const Object& object) {
  if (const Canvas* top = topLevelCanvasOn(object)) return canvasGeometry(top->perspective);
  float perspective = parent.perspective;
  if (const auto* nested = object.getComponent<Canvas>(); nested && nested->enabled())
    perspective = nested->perspective;
  return childGeometry(parent, object, perspective);
}

ElementGeometry geometryOf(const Object& object) {
  if (const Canvas* canvas = topLevelCanvasOn(object)) return canvasGeometry(canvas->perspective);
  if (!object.parent()) return canvasGeometry();
  return placedGeometry(geometryOf(*object.parent()), object);
}

Vec2 screenCenterOf(const Object& object) {
  const ElementGeometry g = geometryOf(object);
  return g.screenPoint(g.rect.center());
}

}  // namespace engine
