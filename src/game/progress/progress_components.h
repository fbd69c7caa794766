#pragma once

// Registers the progress screens' component types: Splash and MyMainMenu.
void registerProgressComponents();
