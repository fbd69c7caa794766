#pragma once

#include "platform/core/component.h"
#include "platform/data/type_builder.h"
#include "platform/ui/text.h"

namespace engine {

// Lines up the active children left to right, for strips of buttons: each
// child keeps its own size (times its scale), `spacing` apart, inside the
// padding, aligned vertically by `childAlignment`. It sets the children's
// horizontal anchors to the left edge and their positions; with `fitWidth`
// it also sets its own width to the children's extent, so a scroll view
// knows how far its content reaches. Layouts are applied by the UI system
// before input and after the updates of every frame (inner layouts first),
// and on demand with layoutNow().
class HorizontalLayout : public Component {
 public:
  float spacing = 20;
  float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
  VerticalAlign childAlignment = VerticalAlign::Middle;
  bool fitWidth = true;

  void layoutNow();
  // Padding plus the children and the gaps between them, after the last layout.
  float contentWidth() const { return contentWidth_; }

  static void describe(TypeBuilder<HorizontalLayout>& t);

 protected:
  void onEnable() override { layoutNow(); }

 private:
  float contentWidth_ = 0;
};

}  // namespace engine
