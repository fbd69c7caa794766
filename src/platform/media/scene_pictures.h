#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/ui/geometry.h"

namespace engine {

class SpriteCache;

// A picture a scene will draw and the size it is drawn at (canvas units).
struct PictureUse {
  std::string sprite;
  Vec2 size;
  bool preserveAspect = false;
  // Shown only after the scene's first screen (a panel that opens later, a
  // strip not shown yet): made ahead, but kept on disk until drawn.
  bool later = true;
  friend bool operator==(const PictureUse&, const PictureUse&) = default;
};

// The drawn size of an element of geometry `g`, as the draw list measures it.
Vec2 drawnSize(const ElementGeometry& g);

// The pictures of a tree that is not shown yet (a scene built ahead of its
// load): every Image with a sprite, at the size it will be drawn at as laid
// out, those on active objects first, then those of panels that open later;
// then whatever the registered collectors add. Each picture and size once.
// The shown ones are marked so (`later` false); a collector marks its own.
std::vector<PictureUse> scenePictures(const Object& root);

// Pictures a component will show that its tree does not name yet (a
// wardrobe's item pictures, put on the model when chosen). Registered once
// by the subsystem that owns the component type; geometryOf() gives an
// object's place in the detached tree as it will be drawn.
using PictureCollector = std::function<void(const Object& root, std::vector<PictureUse>& out)>;
void addPictureCollector(PictureCollector collector);

// Asks `sprites` for each picture at its drawn size in pixels.
void prefetchPictures(SpriteCache& sprites, const std::vector<PictureUse>& uses, float pixelsPerUnit);

}  // namespace engine
