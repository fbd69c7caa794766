#pragma once

// Registers the settings panel.
void registerSettingsComponents();
