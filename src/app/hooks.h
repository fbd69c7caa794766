#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/media/display.h"

namespace runway {

// What the headless driver asks of the UI layer and of the game. Each layer
// fills in its part; a hook left empty makes its script command fail with a
// clear message instead of pretending.
struct DriverHooks {
  // Presses and releases the pointer at the centre of the object through hit
  // testing, running frames via `runFrame` in between. A hidden, covered or
  // non-interactable button does nothing.
  std::function<void(engine::Engine&, engine::Object&, const std::function<void()>& runFrame)> tap;
  // Like tap, but the finger stays down while `whileHeld` runs frames (hold-to-scroll buttons).
  std::function<void(engine::Engine&, engine::Object&, const std::function<void()>& runFrame,
                     const std::function<void()>& whileHeld)>
      hold;
  // Runs a button's press handlers as a completed click would, without hit
  // testing (for buttons a strip has scrolled out of view). A hidden or
  // non-interactable button does nothing, as it would for a finger.
  std::function<bool(engine::Object&, std::string& why)> press;
  // Queues a key press (escape, back, left, right, up, down, enter) as SDL
  // events, the way a keyboard or a phone's back key sends it, and runs frames
  // until the display has taken them from SDL's queue.
  std::function<bool(const std::string& name, const std::function<void()>& runFrame, std::string& why)> key;
  // Enters text into an input field as if typed, then ends editing.
  std::function<bool(engine::Object&, const std::string& text, std::string& why)> type;
  // The text an object shows, if it has a text element.
  std::function<std::optional<std::string>(engine::Object&)> text;
  // Adds the object's visible state (texts, pictures, fill, button state) to a dump entry.
  std::function<void(engine::Object&, nlohmann::ordered_json&)> describe;
  // Writes a PNG of the screen.
  std::function<bool(engine::Engine&, const std::filesystem::path&, std::string& why)> shot;
  // Writes the texture copies and textures of the next drawn frame into a folder (see engine::writeDrawLog).
  std::function<bool(engine::Engine&, const std::filesystem::path&, std::string& why)> drawLog;
  // The progress record in memory, as the save file would hold it.
  std::function<std::optional<nlohmann::json>()> saveRecord;
};

// src/app/ui_hooks.cpp: tap, hold, press, key, type, text, describe, shot, drawLog.
void installUiHooks(DriverHooks& hooks, engine::Display* display);
// src/app/game_hooks.cpp: saveRecord.
void installGameHooks(DriverHooks& hooks);
// src/app/registration.cpp: every component type of the engine and the game.
void registerAllComponents();

}  // namespace runway
