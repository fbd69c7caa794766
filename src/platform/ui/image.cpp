/*
 * Registers the image's settings by name; fillAmount goes through its setter, so loaded values are
 * clamped like any others.
 */
#include "platform/ui/image.h"

namespace engine {

void Image::describe(TypeBuilder<Image>& t) {
  t.setting("sprite", &Image::sprite)
      .setting("color", &Image::color)
      .property("fillAmount", &Image::fillAmount, &Image::setFillAmount)
      .setting("preserveAspect", &Image::preserveAspect)
      .setting("raycastTarget", &Image::raycastTarget)
      .operation("setFillAmount", &Image::setFillAmount);
}

}  // namespace engine
