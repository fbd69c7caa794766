#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/data/type_builder.h"
#include "platform/ui/text.h"

namespace engine {

// Lines up the active children left to right, for strips of buttons: each
// child keeps its own size (times its scale), `spacing` apart, inside the
// padding, aligned vertically by `childAlignment`. It sets the children's
// horizontal anchors to the left edge and their positions; with `fitWidth`
// it also sets its own width to the children's extent, so a scroll view
// knows how far its content reaches. The UI system applies layouts before
// input and after the updates of every frame (inner layouts first), each only
// when something it depends on changed; layoutNow() lays out on demand.
class HorizontalLayout : public Component {
 public:
  ~HorizontalLayout() override;

  float spacing = 20;
  float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
  VerticalAlign childAlignment = VerticalAlign::Middle;
  bool fitWidth = true;

  void layoutNow();
  // Lays out only when something the layout reads or writes differs from its
  // last pass: its children (which, in what order, active or not), their
  // sizes, scales and pivots, its settings, the parent's width it stretches
  // over, or a position, anchor or width it set that someone moved since.
  // True when it laid out.
  bool layoutIfChanged();
  // Padding plus the children and the gaps between them, after the last layout.
  float contentWidth() const { return contentWidth_; }

  // The enabled layouts on active objects, in the order they were enabled.
  // The UI system walks this list instead of the tree.
  static const std::vector<HorizontalLayout*>& enabledLayouts();

  static void describe(TypeBuilder<HorizontalLayout>& t);

 protected:
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  // What one pass read and wrote, bit for bit: the same values in give the
  // same values out, so an unchanged state needs no pass.
  struct Seen {
    const Object* child = nullptr;
    std::array<std::uint32_t, 13> bits{};
    friend bool operator==(const Seen&, const Seen&) = default;
  };
  Seen selfState() const;
  static Seen childState(const Object& child);
  void remember();

  float contentWidth_ = 0;
  bool listed_ = false;
  bool passed_ = false;  // seen_ holds a pass
  std::vector<Seen> seen_;  // the layout's own state first, then each child's
};

}  // namespace engine
