/*
 * Translates SDL keyboard events into UI calls. Text and key presses take separate paths, and the
 * result tells the caller whether the event was a keyboard one, not whether the UI acted on it.
 */
#include "platform/media/sdl_keyboard.h"

#include <optional>

#include "platform/ui/ui_system.h"

namespace engine {
namespace {

std::optional<UiKey> uiKeyFor(SDL_Keycode key) {
  switch (key) {
    case SDLK_BACKSPACE: return UiKey::Backspace;
    case SDLK_DELETE: return UiKey::Delete;
    case SDLK_LEFT: return UiKey::Left;
    case SDLK_RIGHT: return UiKey::Right;
    case SDLK_UP: return UiKey::Up;
    case SDLK_DOWN: return UiKey::Down;
    case SDLK_HOME: return UiKey::Home;
    case SDLK_END: return UiKey::End;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return UiKey::Enter;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return UiKey::Escape;
    default: return std::nullopt;
  }
}

}  // namespace

bool feedKeyboardEvent(UiSystem& ui, const SDL_Event& event) {
  switch (event.type) {
    case SDL_TEXTINPUT:
      // Text with no field wanting it is dropped, yet still counts as handled.
      if (ui.wantsTextInput()) ui.textInput(event.text.text);
      return true;
    case SDL_KEYDOWN: {
      const std::optional<UiKey> key = uiKeyFor(event.key.keysym.sym);
      // Keys outside the table, such as letters, do nothing here; their characters come as
      // SDL_TEXTINPUT.
      if (!key) return true;
      // One step per press: a held back or Enter must not close panel after panel.
      if (event.key.repeat && (*key == UiKey::Escape || *key == UiKey::Enter)) return true;
      ui.keyPress(*key);
      return true;
    }
    // Releases are claimed without action, since the UI acts on the press.
    case SDL_KEYUP: return true;
    default: return false;
  }
}

}  // namespace engine
