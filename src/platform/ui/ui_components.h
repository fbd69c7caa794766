#pragma once

namespace engine {
// Registers the UI component types (Image, Text, Button, ...) with their settings.
void registerUiComponents();
}  // namespace engine
