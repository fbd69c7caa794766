#pragma once

namespace engine {
// Registers the UI component types (Canvas, Image, Text, Button, InputField,
// ScrollRect, HorizontalLayout, RectMask, PointerEvents) with their settings.
void registerUiComponents();
}  // namespace engine
