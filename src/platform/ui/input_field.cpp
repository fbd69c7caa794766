/*
 * Edits one line of UTF-8 text and shows it through linked text, placeholder and counter objects.
 * The caret counts characters, not bytes, so each edit converts it with utf8Offset before touching
 * the string. Edits that alter the text go through changed, which restarts the blink, calls
 * refresh and then notifies the handlers. Focus is requested from the UI system, while
 * focusChanged updates the field's own state and, when focus is lost, reports the final text.
 */
#include "platform/ui/input_field.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/ui/ui_system.h"

namespace engine {
namespace {
constexpr float kBlinkHalfPeriod = 0.53f;  // seconds the caret stays on, then off

// Bytes of the form 10xxxxxx continue a UTF-8 character; the others start one, so counting those
// counts characters.
bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

std::size_t utf8Length(std::string_view s) {
  return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) { return !isContinuation(c); }));
}

// In "aéb", index 2 gives byte 3, because é takes two bytes. An index at or past the end gives the
// string's size, so erasing or cutting there stays in range.
std::size_t utf8Offset(std::string_view s, std::size_t index) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (isContinuation(s[i])) continue;
    if (seen == index) return i;
    ++seen;
  }
  return s.size();
}

void InputField::describe(TypeBuilder<InputField>& t) {
  t.setting("textComponent", &InputField::textComponent)
      .setting("placeholder", &InputField::placeholder)
      .setting("characterLimit", &InputField::characterLimit)
      .setting("interactable", &InputField::interactable)
      .setting("caretColor", &InputField::caretColor)
      .setting("counter", &InputField::counter)
      .setting("onEndEdit", &InputField::onEndEdit)
      .property("text", &InputField::text, &InputField::setText)
      .operation("setText", &InputField::setText)
      .operation("activate", &InputField::activate)
      .operation("deactivate", &InputField::deactivate);
}

std::size_t InputField::length() const { return utf8Length(text_); }

void InputField::setText(std::string value) {
  std::string clean;
  clean.reserve(value.size());
  // Drops control bytes, line breaks and tabs among them. The unsigned cast matters: with a signed
  // char, the bytes of non-ASCII characters would be negative and be dropped too.
  for (char c : value)
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) clean.push_back(c);
  if (characterLimit > 0 && utf8Length(clean) > static_cast<std::size_t>(characterLimit))
    clean.resize(utf8Offset(clean, static_cast<std::size_t>(characterLimit)));
  // Handlers hear only of real changes, but the caret jumps to the end either way, so the view is
  // refreshed regardless.
  const bool differs = clean != text_;
  text_ = std::move(clean);
  caret_ = static_cast<int>(length());
  if (differs) changed();
  refresh();
}

void InputField::insertText(std::string_view utf8) {
  std::string add;
  for (char c : utf8)
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) add.push_back(c);
  if (characterLimit > 0) {
    // Checking for a full field first keeps the unsigned subtraction from wrapping. With limit 10
    // and length 8, only the first two characters of the insertion are kept.
    const std::size_t room = length() >= static_cast<std::size_t>(characterLimit)
                                 ? 0
                                 : static_cast<std::size_t>(characterLimit) - length();
    if (utf8Length(add) > room) add.resize(utf8Offset(add, room));
  }
  if (add.empty()) return;
  const std::size_t at = utf8Offset(text_, static_cast<std::size_t>(caret_));
  text_.insert(at, add);
  caret_ += static_cast<int>(utf8Length(add));
  changed();
}

void InputField::backspace() {
  if (caret_ <= 0) return;
  // Both ends are character starts, so a multi-byte character goes whole: in "aé" with the caret
  // at 2, bytes 1 to 3 are erased.
  const std::size_t from = utf8Offset(text_, static_cast<std::size_t>(caret_ - 1));
  const std::size_t to = utf8Offset(text_, static_cast<std::size_t>(caret_));
  text_.erase(from, to - from);
  --caret_;
  changed();
}

void InputField::deleteForward() {
  if (static_cast<std::size_t>(caret_) >= length()) return;
  const std::size_t from = utf8Offset(text_, static_cast<std::size_t>(caret_));
  const std::size_t to = utf8Offset(text_, static_cast<std::size_t>(caret_ + 1));
  text_.erase(from, to - from);
  changed();
}

void InputField::moveCaret(int characters) { setCaret(caret_ + characters); }

void InputField::setCaret(int position) {
  // Out-of-range requests stop at the ends, so moveCaret can pass any sum without checking it.
  caret_ = std::clamp(position, 0, static_cast<int>(length()));
  blinkClock_ = 0;
  refresh();
}

void InputField::changed() {
  blinkClock_ = 0;  // the caret shows while typing
  refresh();
  // Iterates over a copy, so a handler that adds or removes handlers doesn't disturb the loop.
  auto handlers = changed_;
  for (auto& h : handlers) h(text_);
}

void InputField::activate() {
  if (!interactable || !isActiveAndEnabled()) return;
  UiSystem::install(Engine::current())->setFocus(this);
}

void InputField::deactivate() {
  if (!focused_) return;
  // With no UI system to clear the focus, the field ends its own edit, so the end-edit handlers
  // still run.
  if (auto ui = UiSystem::find(Engine::current())) ui->setFocus(nullptr);
  else focusChanged(false);
}

void InputField::focusChanged(bool focused) {
  // Repeated notices stop here, so one loss of focus reports the end of editing once.
  if (focused == focused_) return;
  focused_ = focused;
  blinkClock_ = 0;
  if (focused) caret_ = static_cast<int>(length());
  refresh();
  if (focused) return;
  // A copy, because a handler may set the field's text while the rest still need the submitted
  // value.
  const std::string value = text_;
  invokeBindings(onEndEdit, object(), OperationArg(value));
  auto handlers = endEdit_;
  for (auto& h : handlers) h(value);
}

void InputField::onPointerDown(const PointerEvent&) {
  if (interactable) activate();
}

void InputField::update() {
  if (!focused_) return;
  const float before = blinkClock_;
  blinkClock_ += Engine::current().clock().realDeltaTime;
  // Refreshes only when the clock enters another half period: going from 0.50 to 0.55 crosses 0.53
  // and turns the caret off.
  if (static_cast<int>(before / kBlinkHalfPeriod) != static_cast<int>(blinkClock_ / kBlinkHalfPeriod)) refresh();
}

// Ends the edit when the field is disabled, so it doesn't keep the focus.
void InputField::onDisable() { deactivate(); }

void InputField::refresh() {
  if (Text* t = textComponent.get()) {
    t->text = text_;
    // Even half periods show the caret, so resetting the clock to 0 makes it visible at once.
    const bool caretOn = focused_ && static_cast<int>(blinkClock_ / kBlinkHalfPeriod) % 2 == 0;
    t->caret = caretOn ? caret_ : -1;
    t->caretColor = caretColor;
  }
  if (Object* p = placeholder.get()) p->setActive(text_.empty());
  // Without a limit the counter's text is left alone; with limit 10 and three characters it reads
  // "3/10".
  if (Text* c = counter.get(); c && characterLimit > 0)
    c->text = std::to_string(length()) + "/" + std::to_string(characterLimit);
}

}  // namespace engine
