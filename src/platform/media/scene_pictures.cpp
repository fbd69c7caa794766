/*
 * Turns an object tree into an ordered list of pictures to make ahead. The walk sorts usable
 * Images into shown and later ones, collectors add theirs to the second group, and the joined list
 * is stripped of repeats. The result can then go to the sprite cache, scaled to pixels.
 */
#include "platform/media/scene_pictures.h"

#include <cmath>
#include <map>
#include <tuple>

#include "platform/media/sprite_cache.h"
#include "platform/ui/image.h"

namespace engine {
namespace {

std::vector<PictureCollector>& collectors() {
  // Made on first use and never destroyed, so registering works even during static initialisation.
  static auto* c = new std::vector<PictureCollector>();
  return *c;
}

void walk(const Object& object, const ElementGeometry& parent, bool parentActive, std::vector<PictureUse>& active,
          std::vector<PictureUse>& later) {
  const ElementGeometry g = placedGeometry(parent, object);
  // One inactive ancestor makes the whole branch "later"; it is still walked, so its pictures are
  // found.
  const bool shown = parentActive && object.activeSelf();
  if (const auto* image = object.getComponent<Image>(); image && !image->sprite.empty() && !g.behindViewer) {
    const Vec2 size = drawnSize(g);
    if (size.x > 0 && size.y > 0)
      (shown && image->enabled() ? active : later)
          .push_back({image->sprite, size, image->preserveAspect, !(shown && image->enabled())});
  }
  for (std::size_t i = 0; i < object.childCount(); ++i) walk(*object.child(i), g, shown, active, later);
}

}  // namespace

Vec2 drawnSize(const ElementGeometry& g) {
  // Lengths of the transformed edges, so a turned element keeps its size: an edge mapped to (18,
  // 24) counts as 30.
  const Vec2 ex = g.screen.applyVector({g.rect.width(), 0});
  const Vec2 ey = g.screen.applyVector({0, g.rect.height()});
  return {std::hypot(ex.x, ex.y), std::hypot(ey.x, ey.y)};
}

void addPictureCollector(PictureCollector collector) { collectors().push_back(std::move(collector)); }

std::vector<PictureUse> scenePictures(const Object& root) {
  std::vector<PictureUse> active, later;
  const ElementGeometry canvas = canvasGeometry();
  // Starts at the children: the root's own Image and active state are not looked at.
  for (std::size_t i = 0; i < root.childCount(); ++i) walk(*root.child(i), canvas, true, active, later);
  for (const PictureCollector& c : collectors()) c(root, later);
  active.insert(active.end(), later.begin(), later.end());
  // Each picture once per size (to the canvas unit): a strip of the same
  // button frame fifteen times over is one raster.
  // Shown first wins over later for the same picture and size.
  std::map<std::tuple<std::string, long, long, bool>, std::size_t> seen;
  std::vector<PictureUse> out;
  for (PictureUse& u : active) {
    // Sizes of 99.8 and 100.2 both round to 100 and share one entry, which keeps the first one's
    // exact size.
    auto [it, fresh] = seen.emplace(std::make_tuple(u.sprite, std::lround(u.size.x), std::lround(u.size.y),
                                                    u.preserveAspect),
                                    out.size());
    if (fresh) out.push_back(std::move(u));
    else if (!u.later) out[it->second].later = false;
  }
  return out;
}

// List order matters: over budget, the cache drops the latest waiting rasters first.
void prefetchPictures(SpriteCache& sprites, const std::vector<PictureUse>& uses, float pixelsPerUnit) {
  for (const PictureUse& u : uses)
    sprites.prefetch(u.sprite, u.size.x * pixelsPerUnit, u.size.y * pixelsPerUnit, u.preserveAspect, u.later);
}

}  // namespace engine
