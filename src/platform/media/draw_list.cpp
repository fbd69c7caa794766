/*
 * Flattens the live UI tree into draw items in canvas units. walkVisible hands each node to one
 * lambda, which fills the shared fields through common and placeQuad, adds what the node's image,
 * text or particles need, and appends to the list. Within a node the image comes first, then the
 * text, then the particles, so later ones are drawn over earlier ones.
 */
#include "platform/media/draw_list.h"

#include <cmath>
#include <numbers>

#include "platform/media/particles.h"
#include "platform/ui/image.h"
#include "platform/ui/visual_walk.h"

namespace engine {
namespace {

constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;

// Centre, size, angle and mirroring of a local rectangle as drawn.
void placeQuad(DrawItem& item, const Affine& screen, const Rect& r) {
  item.center = screen.apply(r.center());
  // The rectangle's two edges carried through the transform give size and angle: a width of 200 at
  // scale 0.5, turned 90 degrees, makes ex (0, 100), so a width of 100 and an angle of 90.
  const Vec2 ex = screen.applyVector({r.width(), 0});
  const Vec2 ey = screen.applyVector({0, r.height()});
  item.size = {std::hypot(ex.x, ex.y), std::hypot(ey.x, ey.y)};
  // The angle follows the bottom edge alone, so a horizontal flip comes out as a half turn plus
  // mirroring: ex (-100, 0) and ey (0, 50) give 180 degrees and a cross product of -5000.
  item.angle = std::atan2(ex.y, ex.x) * kDegrees;
  // Inverted rectangles (size below their stretch) and negative scales flip the frame.
  item.mirrored = (ex.x * ey.y - ex.y * ey.x) < 0;
}

void common(DrawItem& item, const VisualNode& n) {
  item.objectId = n.object.id();
  item.clipped = n.clipped;
  item.clip = n.clip;
}

// Wholly outside the mask above it, with `margin` canvas units to spare (a
// text's outline and overhang): nothing of it would show, so it costs no entry.
bool outsideClip(const VisualNode& n, float margin) {
  if (!n.clipped) return false;
  const Rect b = n.geometry.screenBounds();
  // Strict comparisons keep an item that only touches the mask: with xMax 90 and clip.xMin 100, a
  // margin of 8 drops it and a margin of 10 keeps it.
  return b.xMax + margin < n.clip.xMin || b.xMin - margin > n.clip.xMax || b.yMax + margin < n.clip.yMin ||
         b.yMin - margin > n.clip.yMax;
}

}  // namespace

DrawList buildDrawList(Engine& engine) {
  DrawList list;
  walkVisible(engine, [&list](const VisualNode& n) {
    if (n.geometry.behindViewer) return;
    const ElementGeometry& g = n.geometry;
    if (const auto* image = n.object.getComponent<Image>(); image && image->enabled() && !outsideClip(n, 0)) {
      DrawItem item;
      item.kind = DrawItem::Kind::Image;
      common(item, n);
      placeQuad(item, g.screen, g.rect);
      item.color = multiply(image->color, n.tint);
      item.sprite = image->sprite;
      item.fill = image->fillAmount();
      item.preserveAspect = image->preserveAspect;
      if (item.color.a > 0 && item.fill > 0 && item.size.x > 0 && item.size.y > 0) list.push_back(std::move(item));
    }
    if (const auto* text = n.object.getComponent<Text>();
        text && text->enabled() && !outsideClip(n, text->fontSize * std::hypot(g.screen.c, g.screen.d))) {
      DrawItem item;
      item.kind = DrawItem::Kind::Text;
      common(item, n);
      placeQuad(item, g.screen, g.rect);
      const float scale = std::hypot(g.screen.c, g.screen.d);  // vertical scale: line height follows it
      item.color = multiply(text->color, n.tint);
      item.text = text->text;
      item.font = text->font;
      item.fontSize = text->fontSize * scale;
      item.align = text->align;
      item.verticalAlign = text->verticalAlign;
      item.wrap = text->wrap;
      item.bestFit = text->bestFit;
      item.outlineWidth = text->outlineWidth * scale;
      item.outlineColor = multiply(text->outlineColor, n.tint);
      item.caret = text->caret;
      item.caretColor = multiply(text->caretColor, n.tint);
      // An empty text stays while it has a caret, so an empty input field still shows one.
      if ((!item.text.empty() || item.caret >= 0) && item.color.a > 0 && item.fontSize >= 0.5f)
        list.push_back(std::move(item));
    }
    // No outsideClip test here: it looks at the node's own rectangle, while particles sit at their
    // own positions and may be inside the mask when that rectangle is not.
    if (const auto* effect = n.object.getComponent<ParticleEffect>(); effect && effect->enabled()) {
      const float scale = std::hypot(g.screen.c, g.screen.d);
      const float baseAngle = std::atan2(g.screen.b, g.screen.a) * kDegrees;
      for (const Particle& p : effect->particles()) {
        DrawItem item;
        item.kind = effect->sprite.empty() ? DrawItem::Kind::Dot : DrawItem::Kind::Image;
        common(item, n);
        item.center = g.screen.apply(p.position);
        item.size = {p.size * scale, p.size * scale};
        item.angle = baseAngle + p.rotation;
        item.color = multiply(p.color, n.tint);
        item.sprite = effect->sprite;
        if (item.color.a > 0 && item.size.x > 0) list.push_back(std::move(item));
      }
    }
  });
  return list;
}

}  // namespace engine
