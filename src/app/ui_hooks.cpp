/*
 * Fills a table of hooks through which a driver plays and inspects the game's UI. Pointer and key
 * hooks take `runFrame` from the caller and run the frames their input needs, while the other
 * hooks act at once on the object they are given. A hook with a `why` parameter returns false with
 * the reason there when it cannot do its job. Input on a hidden object differs by hook: holding or
 * pressing it is logged and passes, typing into it fails.
 */
#include <SDL.h>

#include <cmath>
#include <string_view>
#include <utility>

#include "app/hooks.h"
#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/geometry.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

namespace runway {
namespace {

// Rounds to 3 decimals so dumps stay readable and stable.
double tidy(float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; }

// The driver's key names and the SDL keys they stand for.
constexpr std::pair<std::string_view, SDL_Keycode> kKeys[] = {
    {"escape", SDLK_ESCAPE}, {"back", SDLK_AC_BACK}, {"left", SDLK_LEFT}, {"right", SDLK_RIGHT},
    {"up", SDLK_UP},         {"down", SDLK_DOWN},    {"enter", SDLK_RETURN},
};

}  // namespace

// `display` may be null, which makes the two picture hooks fail with a reason. They keep the bare
// pointer, so a display given here must outlive any call to them.
void installUiHooks(DriverHooks& hooks, engine::Display* display) {
  hooks.hold = [](engine::Engine& engine, engine::Object& target, const std::function<void()>& runFrame,
                  const std::function<void()>& whileHeld) {
    auto ui = engine::UiSystem::install(engine);
    if (!target.activeInHierarchy()) {
      // A player can't touch what isn't shown; the frames still pass.
      engine::log("tap " + target.path() + ": it is hidden, nothing pressed.");
      // Two frames and the callback, as in the visible case below, so a script's frame count does
      // not depend on whether the target was shown.
      runFrame();
      if (whileHeld) whileHeld();
      runFrame();
      return;
    }
    // Through hit testing, like a finger: whatever is drawn on top there gets it.
    const engine::Vec2 at = engine::screenCenterOf(target);
    // The point is taken once, so a target that moves during the hold is still released where it
    // was pressed. `whileHeld` runs after one full frame with the pointer down.
    ui->pointerDown(at);
    runFrame();
    if (whileHeld) whileHeld();
    ui->pointerUp(at);
    runFrame();
  };
  // Copies `hold` as it is now, so `hold` has to be set first and replacing it later leaves `tap`
  // unchanged. The empty callback is skipped by the check in `hold`.
  hooks.tap = [hold = hooks.hold](engine::Engine& engine, engine::Object& target,
                                  const std::function<void()>& runFrame) { hold(engine, target, runFrame, {}); };

  // Calls the button directly, without hit testing, so a button covered by something else is still
  // pressed, unlike with `hold`. Only a missing button counts as failure.
  hooks.press = [](engine::Object& target, std::string& why) {
    auto* button = target.getComponent<engine::Button>();
    if (!button) {
      why = "no button on " + target.path();
      return false;
    }
    // What a finger would get: nothing from a hidden or disabled button.
    if (!target.activeInHierarchy() || !button->enabled()) {
      engine::log("press " + target.path() + ": it is hidden, nothing pressed.");
      return true;
    }
    if (!button->interactable) {
      engine::log("press " + target.path() + ": it is not interactable, nothing pressed.");
      return true;
    }
    button->press();
    return true;
  };

  hooks.key = [](const std::string& name, const std::function<void()>& runFrame, std::string& why) {
    // Doubles as the "not found" mark: it stays unchanged when no name in the table matches.
    SDL_Keycode code = SDLK_UNKNOWN;
    for (const auto& [n, k] : kKeys)
      if (n == name) code = k;
    if (code == SDLK_UNKNOWN) {
      why = "no key called '" + name + "'";
      return false;
    }
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = code;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(code);
    SDL_Event up = e;
    up.type = SDL_KEYUP;
    up.key.state = SDL_RELEASED;
    // SDL returns a negative number on error and 0 when an event filter drops the event, so a
    // filtered key is not reported here.
    if (SDL_PushEvent(&e) < 0 || SDL_PushEvent(&up) < 0) {
      why = std::string("SDL's event queue refused the key (") + SDL_GetError() + ")";
      return false;
    }
    // A window may take them a frame late (SDL ends a poll at a marker an
    // earlier wait left in the queue); a few frames is all it can take.
    auto queued = [] { return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_KEYUP) > 0; };
    // At least one frame runs and at most five. If the second frame empties the queue, the count
    // is 2 and the loop ends; if none does, it ends at 5 and the check below reports it.
    int frames = 0;
    do runFrame();
    while (++frames < 5 && queued());
    if (queued()) {
      why = "the key is still waiting in SDL's queue after 5 frames (nothing reads it)";
      // Drops the unread key events, so they cannot reach a later frame or make the next key's
      // wait look unfinished.
      SDL_FlushEvents(SDL_KEYDOWN, SDL_KEYUP);
      return false;
    }
    return true;
  };

  hooks.type = [](engine::Object& target, const std::string& text, std::string& why) {
    auto* field = target.getComponent<engine::InputField>();
    if (!field) {
      why = "no input field on " + target.path();
      return false;
    }
    // Unlike `press`, a hidden target is a failure here, so the caller learns that the text was
    // not entered.
    if (!target.activeInHierarchy() || !field->enabled()) {
      why = "the input field is hidden";
      return false;
    }
    if (!field->interactable) {
      why = "the input field is not interactable";
      return false;
    }
    // A player who selects what is there and types over it.
    field->activate();
    field->setText("");
    field->insertText(text);
    field->deactivate();
    return true;
  };

  // A Text component wins over an input field on the same object. No value means neither is there,
  // which differs from an empty text.
  hooks.text = [](engine::Object& target) -> std::optional<std::string> {
    if (auto* t = target.getComponent<engine::Text>()) return t->text;
    if (auto* f = target.getComponent<engine::InputField>()) return f->text();
    return std::nullopt;
  };

  hooks.describe = [](engine::Object& target, nlohmann::ordered_json& out) {
    if (auto* t = target.getComponent<engine::Text>()) out["text"] = t->text;
    if (auto* f = target.getComponent<engine::InputField>()) {
      out["inputText"] = f->text();
      out["focused"] = f->isFocused();
    }
    if (auto* i = target.getComponent<engine::Image>()) {
      out["sprite"] = i->sprite;
      // Written only when partly filled, so a missing "fill" means full or more. A fill of 0.33333
      // is scaled to 333.33, rounded to 333 and written as 0.333.
      if (i->fillAmount() < 1) out["fill"] = tidy(i->fillAmount());
    }
    if (auto* b = target.getComponent<engine::Button>()) out["interactable"] = b->interactable;
    // Without content there is no position to give, and an axis that cannot scroll is left out.
    if (auto* s = target.getComponent<engine::ScrollRect>(); s && s->content) {
      if (s->horizontal) out["scrollX"] = tidy(s->horizontalNormalizedPosition());
      if (s->vertical) out["scrollY"] = tidy(s->verticalNormalizedPosition());
    }
  };

  hooks.shot = [display](engine::Engine& engine, const std::filesystem::path& png, std::string& why) {
    if (!display) {
      why = "cannot take a screenshot: this run has no display (the headless surface could not be created)";
      return false;
    }
    return display->screenshot(engine, png, &why);
  };
  hooks.drawLog = [display](engine::Engine& engine, const std::filesystem::path& dir, std::string& why) {
    if (!display) {
      why = "cannot log a frame: this run has no display (the headless surface could not be created)";
      return false;
    }
    return display->drawLog(engine, dir, &why);
  };
}

}  // namespace runway
