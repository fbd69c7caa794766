#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/data/type_builder.h"

namespace engine {

enum class TextAlign { Left, Center, Right };
template <>
struct EnumNames<TextAlign> {
  static constexpr const char* names[] = {"left", "center", "right"};
};

// A text drawn inside its object's rectangle with a font shipped under
// content/fonts ("Quicksand-Bold" for content/fonts/Quicksand-Bold.ttf).
class Text : public Component {
 public:
  std::string text;
  std::string font = "Quicksand-Bold";
  float fontSize = 48;
  Color color{40, 20, 40, 255};
  TextAlign align = TextAlign::Center;
  bool wrap = true;
  bool raycastTarget = false;

  static void describe(TypeBuilder<Text>& t);
};

}  // namespace engine
