#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/data/type_builder.h"
#include "platform/ui/button.h"
#include "platform/ui/pointer_handlers.h"
#include "platform/ui/text.h"

namespace engine {

// A one-line text entry. Tapping it gives it the focus; while it has the
// focus (and only then) the display turns on the platform's text input and
// typed text, backspace, delete, the arrow keys, Home and End edit it at the
// caret. Enter or Escape, a tap elsewhere, hiding it, or deactivate() end
// the editing, which runs the end-of-editing bindings and listeners with the
// text. Its text is shown through the child Text `textComponent` (with a
// blinking caret while focused); `placeholder` is shown while the text is empty.
//
// characterLimit counts characters (UTF-8 code points), not bytes; 0 means
// no limit. Text given by setText() or in the scene is cut to the limit.
// An optional Text `counter` shows how much of the limit is used ("5/12"),
// so a field at its limit does not just stop taking letters.
class InputField : public Component, public PointerDownHandler {
 public:
  InputField() = default;
  // A copy (template copies) takes the settings, not the handlers wired in code.
  InputField(const InputField& o)
      : Component(o), textComponent(o.textComponent), placeholder(o.placeholder), characterLimit(o.characterLimit),
        interactable(o.interactable), caretColor(o.caretColor), counter(o.counter), onEndEdit(o.onEndEdit),
        text_(o.text_) {}

  Ref<Text> textComponent;
  Ref<Object> placeholder;
  int characterLimit = 0;
  bool interactable = true;
  Color caretColor{224, 64, 138, 255};
  Ref<Text> counter;
  std::vector<ButtonBinding> onEndEdit;  // a binding without an argument gets the text

  std::string text() const { return text_; }
  // Replaces the text (cut to the limit), caret at the end. Runs the
  // value-changed listeners, not the end-of-editing ones.
  void setText(std::string value);
  std::size_t length() const;  // in characters

  void activate();    // takes the focus (if interactable and shown)
  void deactivate();  // ends editing, if it was focused
  bool isFocused() const { return focused_; }

  // Editing at the caret, as the keyboard does it (also while not focused,
  // for code and tests). Control characters and line breaks are dropped;
  // what passes the limit is cut.
  void insertText(std::string_view utf8);
  void backspace();
  void deleteForward();
  void moveCaret(int characters);
  void caretToStart() { setCaret(0); }
  void caretToEnd() { setCaret(static_cast<int>(length())); }
  int caretPosition() const { return caret_; }

  void addEndEditListener(std::function<void(const std::string&)> handler) { endEdit_.push_back(std::move(handler)); }
  void addValueChangedListener(std::function<void(const std::string&)> handler) {
    changed_.push_back(std::move(handler));
  }

  void onPointerDown(const PointerEvent& event) override;

  static void describe(TypeBuilder<InputField>& t);

 protected:
  void start() override { refresh(); }
  void update() override;
  bool wantsUpdate() const override { return focused_; }  // the caret blinks
  void onDisable() override;

 private:
  friend class UiSystem;
  // The UI system's focus moved to or away from this field.
  void focusChanged(bool focused);
  void setCaret(int position);
  void changed();
  void refresh();

  std::string text_;
  int caret_ = 0;
  bool focused_ = false;
  float blinkClock_ = 0;
  std::vector<std::function<void(const std::string&)>> endEdit_, changed_;
};

// UTF-8 helpers the input field uses: the number of code points, and the
// byte offset of code point `index` (the size when past the end).
std::size_t utf8Length(std::string_view s);
std::size_t utf8Offset(std::string_view s, std::size_t index);

}  // namespace engine
