/*
 * Describes eleven Text fields under setting names equal to the field names; caret and caretColor
 * are left out, because an input field sets those while it runs.
 */
#include "platform/ui/text.h"

namespace engine {

void Text::describe(TypeBuilder<Text>& t) {
  t.setting("text", &Text::text)
      .setting("font", &Text::font)
      .setting("fontSize", &Text::fontSize)
      .setting("color", &Text::color)
      .setting("align", &Text::align)
      .setting("verticalAlign", &Text::verticalAlign)
      .setting("wrap", &Text::wrap)
      .setting("bestFit", &Text::bestFit)
      .setting("outlineWidth", &Text::outlineWidth)
      .setting("outlineColor", &Text::outlineColor)
      .setting("raycastTarget", &Text::raycastTarget);
}

}  // namespace engine
