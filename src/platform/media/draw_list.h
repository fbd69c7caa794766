#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/ui/geometry.h"
#include "platform/ui/text.h"

namespace engine {

// One thing to draw, in canvas units (y up), independent of any backend.
// A frame's list is cheap to build and to compare: a display that finds this
// frame's list equal to the last one has nothing to redraw.
struct DrawItem {
  enum class Kind : std::uint8_t { Image, Text, Dot };
  Kind kind = Kind::Image;
  std::uint64_t objectId = 0;

  // The drawn rectangle: centre, size, rotation (degrees, counter-clockwise)
  // and whether it is mirrored (vertically before the rotation).
  Vec2 center;
  Vec2 size;
  float angle = 0;
  bool mirrored = false;
  Color color;
  bool clipped = false;
  Rect clip;

  // Image (a particle is an Image or a Dot)
  std::string sprite;  // empty: a plain colour
  float fill = 1;
  bool preserveAspect = false;

  // Text
  std::string text;
  std::string font;
  float fontSize = 0;  // canvas units, scale applied
  TextAlign align = TextAlign::Center;
  VerticalAlign verticalAlign = VerticalAlign::Middle;
  bool wrap = true;
  bool bestFit = false;
  float outlineWidth = 0;
  Color outlineColor;
  int caret = -1;
  Color caretColor;

  friend bool operator==(const DrawItem&, const DrawItem&) = default;
};

using DrawList = std::vector<DrawItem>;

// The whole live tree as it would be drawn now, back to front: images,
// texts and particles of every active object, in the UI's drawing order.
DrawList buildDrawList(Engine& engine);

}  // namespace engine
