/*
 * Builds small pieces of UI in code. The helpers work on an existing object or create a child, and
 * return a reference for further changes; addButton combines the other three.
 */
#include "platform/ui/ui_build.h"

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace engine {

// With the anchors on the parent's opposite corners, size must be zero for an exact fit.
// localPosition is not reset.
Object& stretched(Object& o) {
  o.anchorMin = {0, 0};
  o.anchorMax = {1, 1};
  o.size = {0, 0};
  return o;
}

Image& addImage(Object& o, Color color, bool catchesPointer) {
  auto& image = o.addComponent<Image>();
  image.color = color;
  image.raycastTarget = catchesPointer;
  return image;
}

Text& addLabel(Object& parent, const std::string& name, const std::string& text, float fontSize,
               Vec2 pos, Vec2 size, Color color) {
  Object& o = *parent.createChild(name);
  o.localPosition = {pos.x, pos.y, 0};
  o.size = size;
  auto& t = o.addComponent<Text>();
  t.text = text;
  t.fontSize = fontSize;
  t.color = color;
  t.font = "Lato-Black";
  t.bestFit = true;
  t.wrap = false;
  return t;
}

Object& addButton(Object& parent, const std::string& name, const std::string& label, Vec2 pos,
                  Vec2 size, Color color, std::function<void()> onPress) {
  Object& o = *parent.createChild(name);
  o.localPosition = {pos.x, pos.y, 0};
  o.size = size;
  addImage(o, color);
  o.addComponent<Button>().addListener(std::move(onPress));
  // The font size follows the height: a button 100 units high asks for 45, which bestFit may
  // shrink.
  Text& t = addLabel(o, "Label", label, size.y * 0.45f, {0, 0}, size, {255, 255, 255, 255});
  stretched(t.object());
  return o;
}

}  // namespace engine
