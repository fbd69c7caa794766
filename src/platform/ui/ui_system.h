#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/ui/pointer_handlers.h"

namespace engine {

class InputField;
class HorizontalLayout;

// Escape stands for a phone's back key too.
enum class UiKey { Backspace, Delete, Left, Right, Up, Down, Home, End, Enter, Escape };

// The UI's input and layout step for one engine. Mouse and touch arrive as
// one pointer in canvas units (y up); displays and the headless driver queue
// raw input here, and the input step (an engine before-update hook) hands it
// to the elements: hit testing top-most first, pointer down / up / click /
// drag, and the focus of input fields. Keyboard text reaches only the focused
// input field and is dropped when none has the focus; a key no field takes
// goes to the screen's KeyPanels and StripNavigator (key_navigation.h).
//
// install() creates it once per engine and registers its hooks: before the
// updates it lays out and handles the queued input; after them it lays out
// again, so what is drawn and hit-tested is in place.
class UiSystem {
 public:
  static std::shared_ptr<UiSystem> install(Engine& engine);
  static std::shared_ptr<UiSystem> find(const Engine& engine);

  // --- raw input, handled in order at the next input step ---
  void pointerDown(Vec2 at);
  void pointerMove(Vec2 at);
  void pointerUp(Vec2 at);
  void textInput(std::string utf8);
  void keyPress(UiKey key);

  // --- the step (the hooks call these; tests may too) ---
  void processInput();
  void applyLayouts();

  // The top-most element under a canvas point that catches the pointer (an
  // image or text with raycastTarget, not clipped away), or null.
  Object* raycast(Vec2 at) const;

  InputField* focusedField() const;
  // Moves the focus; the field that loses it ends its editing.
  void setFocus(InputField* field);
  // Whether the display should have the platform's text input on.
  bool wantsTextInput() const;

  bool pointerIsDown() const { return down_; }
  Vec2 pointerPosition() const { return last_; }
  // Canvas units the pressed pointer must move before a drag starts.
  float dragThreshold = 24;

  explicit UiSystem(Engine& engine) : engine_(engine) {}

 private:
  struct Input {
    enum class Kind { Down, Move, Up, Text, Key } kind;
    Vec2 at{};
    std::string text;
    UiKey key = UiKey::Enter;
  };

  void handleDown(Vec2 at);
  void handleMove(Vec2 at);
  void handleUp(Vec2 at);
  void handleKey(UiKey key);
  PointerEvent eventAt(Vec2 at) const;

  struct Listed {
    int depth;
    int seq;
    HorizontalLayout* layout;
  };

  Engine& engine_;
  std::vector<Listed> order_;  // kept between frames: a pass allocates nothing
  std::vector<Input> queue_;
  bool down_ = false;
  Vec2 pressAt_{}, last_{};
  Ref<Object> pressTarget_;  // got the pointer-down; gets the pointer-up
  Ref<Object> dragTarget_;
  bool dragging_ = false;
  bool clickEligible_ = false;
  Ref<InputField> focused_;
};

}  // namespace engine
