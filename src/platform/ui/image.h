#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/data/type_builder.h"

namespace engine {

// A picture (or a plain colour when no sprite is set) filling its object's
// rectangle. Sprites are named by their file under content/art without the
// extension ("ui/button_pink"); PNG and SVG are both found. The colour
// multiplies the picture (white leaves it as drawn).
class Image : public Component {
 public:
  std::string sprite;
  Color color{255, 255, 255, 255};
  // Horizontal fill from the left, for loading and progress bars; always 0..1
  // (out-of-range values are clamped, NaN counts as empty).
  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float f) { fillAmount_ = f >= 0 ? (f > 1 ? 1 : f) : 0; }
  // Keeps the picture's own proportions, centred in the rectangle.
  bool preserveAspect = false;
  // Whether the image takes part in hit testing: it catches the pointer and
  // covers whatever is drawn under it.
  bool raycastTarget = true;

  static void describe(TypeBuilder<Image>& t);

 private:
  float fillAmount_ = 1;
};

}  // namespace engine
