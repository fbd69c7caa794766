#pragma once

#include <SDL.h>

namespace engine {

class UiSystem;

// The one road from SDL's keyboard events to the UI: a window's event pump
// and the headless display (which the driver's `key` command feeds through
// SDL's own event queue) both hand their events here, so a scripted key
// takes exactly the path a player's does.
//
// Text goes to the focused input field only. A key goes to the field being
// edited or, without one, to the screen's key handling (back, arrows,
// Enter). Escape and a phone's back key are one key; held keys repeat only
// the arrows and editing keys, so a held back or Enter acts once.
// Returns false for events that are not keyboard events.
bool feedKeyboardEvent(UiSystem& ui, const SDL_Event& event);

}  // namespace engine
