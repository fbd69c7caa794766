/*
 * Checks at compile time which engine::Ref types convert into each other, and at run time that
 * refCast gives a null Ref when the target is of another type. A Ref got from a cast also goes
 * null once its target's destruction is committed at the end of a frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/ref.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

using engine::Component;
using engine::Image;
using engine::Ref;
using engine::Text;

namespace {

// Only real upcasts convert implicitly; a downcast or a cast across must not compile.
static_assert(std::is_convertible_v<Ref<Image>, Ref<Component>>);
// is_constructible covers explicit construction too, so even a written-out Ref<Image>(component)
// is refused.
static_assert(!std::is_constructible_v<Ref<Image>, Ref<Component>>);
static_assert(!std::is_constructible_v<Ref<Image>, Ref<Text>>);

TEST(Ref, CheckedDowncastGivesTheTargetOnlyWhenItIsOfThatType) {
  engine::setLogToStdout(false);
  engine::Engine e;
  engine::Object& o = *e.addToScene(std::make_unique<engine::Object>("o"));
  Text& text = o.addComponent<Text>();
  const Ref<Component> any(&text);

  EXPECT_EQ(engine::refCast<Text>(any).get(), &text);
  EXPECT_FALSE(engine::refCast<Image>(any)) << "a Text is not an Image";
  const Ref<Text> kept = engine::refCast<Text>(any);
  e.destroy(o);
  e.frame(1.0 / 60);
  EXPECT_FALSE(kept) << "the cast shares the target's life";
  EXPECT_FALSE(engine::refCast<Text>(any));
}

}  // namespace
