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

enum class VerticalAlign { Top, Middle, Bottom };
template <>
struct EnumNames<VerticalAlign> {
  static constexpr const char* names[] = {"top", "middle", "bottom"};
};

// A text drawn inside its object's rectangle with a font shipped under
// content/fonts ("Quicksand-Bold" for content/fonts/Quicksand-Bold.ttf).
// fontSize is in canvas units (the height of a line on the 1920-unit canvas).
class Text : public Component {
 public:
  std::string text;
  std::string font = "Quicksand-Bold";
  float fontSize = 48;
  Color color{40, 20, 40, 255};
  TextAlign align = TextAlign::Center;
  VerticalAlign verticalAlign = VerticalAlign::Middle;
  // Breaks lines at the rectangle's width; without it a long line runs past.
  bool wrap = true;
  // Shrinks the font (never grows it) so the text fits the rectangle.
  bool bestFit = false;
  // An outline around the letters, in canvas units; 0 for none.
  float outlineWidth = 0;
  Color outlineColor{255, 255, 255, 255};
  bool raycastTarget = false;

  // Set by an input field that shows its text here: where its caret is drawn
  // (in characters from the start), -1 for no caret.
  int caret = -1;
  Color caretColor{40, 20, 40, 255};

  static void describe(TypeBuilder<Text>& t);
};

}  // namespace engine
