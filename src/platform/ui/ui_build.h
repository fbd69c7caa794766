#pragma once

#include <functional>
#include <string>

#include "platform/core/math.h"
#include "platform/core/object.h"

namespace engine {

class Image;
class Text;

// Helpers for UI the engine builds in code (the ad screen, the notice shown
// when a scene cannot be opened), where no scene file can be relied on.

// Stretches the object over its parent.
Object& stretched(Object& o);
// A plain coloured image; one that catches the pointer keeps taps from what is under it.
Image& addImage(Object& o, Color color, bool catchesPointer = true);
// A one-line label, shrunk to fit its box.
Text& addLabel(Object& parent, const std::string& name, const std::string& text, float fontSize,
               Vec2 pos, Vec2 size, Color color);
// A coloured button with a white label ("Label" under it).
Object& addButton(Object& parent, const std::string& name, const std::string& label, Vec2 pos,
                  Vec2 size, Color color, std::function<void()> onPress);

}  // namespace engine
