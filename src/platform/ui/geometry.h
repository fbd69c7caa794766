#pragma once

#include <initializer_list>

#include <array>

#include "platform/core/math.h"
#include "platform/core/object.h"

namespace engine {

// The reference canvas every scene is laid out on: portrait, in canvas units,
// origin at the bottom-left corner, y up. Displays letterbox it into the window.
inline constexpr float kCanvasWidth = 1080.0f;
inline constexpr float kCanvasHeight = 1920.0f;
// Perspective distance for elements that sit under no Canvas.
inline constexpr float kDefaultPerspective = 1500.0f;

// An axis-aligned rectangle.
struct Rect {
  float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  float width() const { return xMax - xMin; }
  float height() const { return yMax - yMin; }
  Vec2 center() const { return {(xMin + xMax) * 0.5f, (yMin + yMax) * 0.5f}; }
  bool contains(Vec2 p) const { return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax; }
  bool empty() const { return xMax <= xMin || yMax <= yMin; }
  Rect intersect(const Rect& o) const;
  // The smallest rectangle holding all the points (at least one).
  static Rect bounding(std::initializer_list<Vec2> points);
  friend bool operator==(const Rect&, const Rect&) = default;
};

// A 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Affine translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static Affine scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
  static Affine rotation(float degrees);
  // Uniform scale `s` about `center`.
  static Affine scalingAbout(Vec2 center, float s) {
    return {s, 0, 0, s, center.x * (1 - s), center.y * (1 - s)};
  }

  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // The linear part only (for directions and lengths).
  Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  float determinant() const { return a * d - b * c; }
  // Identity when the map is degenerate (a zero scale), so callers stay finite.
  Affine inverse() const;
  // (this * o)(p) == this(o(p))
  Affine operator*(const Affine& o) const;
};

// Where an element is: its rectangle in its own space (the pivot at the
// origin) and the maps from that space to the canvas.
struct ElementGeometry {
  Rect rect;               // own space: pivot at (0, 0)
  Affine world;            // own space -> canvas, before perspective
  float worldZ = 0;        // distance from the canvas plane, away from the viewer
  float zScale = 1;        // accumulated z scale of the ancestors and self
  float perspective = kDefaultPerspective;
  float depthScale = 1;    // perspective / (perspective + worldZ)
  bool behindViewer = false;
  Affine screen;           // own space -> canvas, as drawn (perspective applied)

  std::array<Vec2, 4> screenCorners() const;  // bottom-left, bottom-right, top-right, top-left
  Vec2 screenPoint(Vec2 local) const { return screen.apply(local); }
  // Axis-aligned bounds of the drawn rectangle.
  Rect screenBounds() const;
  // Whether a canvas point lies on the drawn rectangle (any rotation).
  bool containsScreenPoint(Vec2 p) const;
  // A canvas point in the element's own space.
  Vec2 screenToLocal(Vec2 p) const { return screen.inverse().apply(p); }
};

// The geometry of the reference canvas itself: what the scene roots and a
// top-level Canvas cover.
ElementGeometry canvasGeometry(float perspective = kDefaultPerspective);

// The geometry of `child` placed in a parent of geometry `parent`, from the
// child's rectangle transform (anchors, pivot, size, position, rotation, scale).
// `perspective` is the one in force for the child (its own Canvas's, if any).
ElementGeometry childGeometry(const ElementGeometry& parent, const Object& child, float perspective);

// The geometry of `object` placed under a parent of geometry `parent`: the
// whole canvas for a top-level Canvas, else its rectangle transform, with
// the perspective of its own Canvas if it has one, else the parent's.
ElementGeometry placedGeometry(const ElementGeometry& parent, const Object& object);

// The geometry of any object of the tree, walking up to its root. Scene
// roots and top-level Canvas objects cover the whole reference canvas.
ElementGeometry geometryOf(const Object& object);

// The centre of an object's drawn rectangle, in canvas units: where a finger
// taps it.
Vec2 screenCenterOf(const Object& object);

}  // namespace engine
