/*
 * Checks the list of draw items built from a scene, and the mapping between window pixels and
 * canvas units. Each draw-list test makes its own Scene, changes components through the pointers
 * it keeps, then calls buildDrawList and compares the result whole or item by item. The letterbox
 * test needs no scene and works on numbers alone.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/media/canvas_renderer.h"
#include "platform/media/draw_list.h"
#include "platform/media/particles.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

using engine::DrawItem;
using engine::Object;

namespace {

struct Scene {
  Scene() {
    engine::setLogToStdout(false);
    canvas = e.addToScene(std::make_unique<Object>("Canvas"));
    canvas->addComponent<engine::Canvas>();
    bar = canvas->createChild("Bar");
    bar->size = {800, 60};
    fill = &bar->addComponent<engine::Image>();
    fill->setFillAmount(0.25f);
    button = canvas->createChild("Button");
    button->localPosition = {0, -300, 0};
    button->addComponent<engine::Image>().color = {240, 80, 140, 255};
    button->addComponent<engine::Button>();
    label = button->createChild("Label");
    label->addComponent<engine::Text>().text = "PLAY";
    e.frame(1.0 / 60.0);
  }
  // Matches on id and kind together. The reference points into the caller's list, so pass a named
  // list that outlives it, not a temporary.
  const DrawItem& itemOf(const Object& o, DrawItem::Kind kind, const engine::DrawList& list) {
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const DrawItem& d) { return d.objectId == o.id() && d.kind == kind; });
    EXPECT_NE(it, list.end());
    return *it;
  }
  // Holds the scene that the raw pointers below point into; they own nothing and must not be used
  // after the Scene is gone.
  engine::Engine e;
  Object *canvas, *bar, *button, *label;
  engine::Image* fill;
};

// The window redraws only when the list differs from the last one, so a
// still screen must give equal lists and any visible change a different one.
TEST(DrawList, EqualWhileStillDifferentOnAnyVisibleChange) {
  Scene s;
  const auto still = engine::buildDrawList(s.e);
  s.e.frame(1.0 / 60.0);
  EXPECT_EQ(engine::buildDrawList(s.e), still);

  s.fill->setFillAmount(0.3f);
  EXPECT_NE(engine::buildDrawList(s.e), still);
  // Each change is undone before the next one, otherwise the leftover difference alone would
  // satisfy the following check.
  s.fill->setFillAmount(0.25f);
  s.label->getComponent<engine::Text>()->text = "GO";
  EXPECT_NE(engine::buildDrawList(s.e), still);
  s.label->getComponent<engine::Text>()->text = "PLAY";
  s.bar->setActive(false);
  EXPECT_EQ(engine::buildDrawList(s.e).size(), still.size() - 1);
}

TEST(DrawList, ADisabledButtonDimsItsWholeLook) {
  Scene s;
  auto* b = s.button->getComponent<engine::Button>();
  b->setInteractable(false);
  b->disabledColor = {128, 128, 128, 255};
  const auto list = engine::buildDrawList(s.e);
  // The tint multiplies each channel over 255: 240 * 128 / 255 is 120, 80 gives 40 and 140 gives
  // 70. No frame runs after the change, so the list must pick it up when built.
  EXPECT_EQ(s.itemOf(*s.button, DrawItem::Kind::Image, list).color, (engine::Color{120, 40, 70, 255}));
  const engine::Color labelColor = s.itemOf(*s.label, DrawItem::Kind::Text, list).color;
  EXPECT_EQ(labelColor, (engine::Color{20, 10, 20, 255}));
}

TEST(DrawList, ParticlesAreDrawnWhereTheirEffectIs) {
  Scene s;
  Object& burst = *s.canvas->createChild("Burst");
  burst.localPosition = {100, 200, 0};
  auto& effect = burst.addComponent<engine::ParticleEffect>();
  effect.count = 12;
  effect.play();
  s.e.frame(1.0 / 60.0);
  const auto list = engine::buildDrawList(s.e);
  std::size_t dots = 0;
  for (const DrawItem& d : list) {
    if (d.objectId != burst.id()) continue;
    ASSERT_EQ(d.kind, DrawItem::Kind::Dot);  // no sprite: soft round dots
    // Pairs the nth dot with the nth particle, so the list has to keep the particles' order.
    const auto& p = effect.particles()[dots++];
    // 540, 960 is the middle of the 1080 by 1920 canvas; the object's offset and the particle's
    // own position add to it.
    EXPECT_NEAR(d.center.x, 540 + 100 + p.position.x, 1e-3);
    EXPECT_NEAR(d.center.y, 960 + 200 + p.position.y, 1e-3);
    EXPECT_NEAR(d.size.x, p.size, 1e-3);
  }
  EXPECT_EQ(dots, effect.particles().size());
  // Without this, an effect with no particles would pass, as zero equals zero.
  EXPECT_GT(dots, 0u);
}

TEST(Letterbox, FitsTheCanvasAndMapsThePointerBack) {
  struct Case {
    int w, h;
    float scale, offsetX, offsetY;
  };
  // The smaller ratio wins and the spare room is halved: 540x1200 gives min(0.5, 0.625) = 0.5,
  // leaving 1200 - 960 = 240, so 120 above and below.
  for (const Case c : {Case{540, 960, 0.5f, 0, 0}, Case{540, 1200, 0.5f, 0, 120}, Case{2000, 1920, 1, 460, 0}}) {
    const auto box = engine::Letterbox::fit(c.w, c.h);
    EXPECT_FLOAT_EQ(box.scale, c.scale);
    EXPECT_FLOAT_EQ(box.offsetX, c.offsetX);
    EXPECT_FLOAT_EQ(box.offsetY, c.offsetY);
    const engine::Vec2 centre = box.toCanvas(static_cast<float>(c.w) / 2, static_cast<float>(c.h) / 2);
    EXPECT_FLOAT_EQ(centre.x, 540);
    EXPECT_FLOAT_EQ(centre.y, 960);
    const engine::Vec2 topLeft = box.toCanvas(c.offsetX, c.offsetY);
    EXPECT_NEAR(topLeft.x, 0, 1e-3);
    // Canvas y grows upwards while window y grows downwards, so the top edge is 1920.
    EXPECT_NEAR(topLeft.y, 1920, 1e-3);
  }
}

}  // namespace
