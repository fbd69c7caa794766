#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/data/type_builder.h"
#include "platform/ui/button.h"

namespace engine {

class Engine;
class UiSystem;
enum class UiKey;

// What Escape (and a phone's back key) and Enter do while this panel is the
// top-most open one, in drawing order. Put it on panels and on scene roots;
// the scene says which of its buttons the keys press, so the keys do exactly
// what a finger on those buttons would.
//
// Back presses `backButton`, one panel per key press. A modal panel (it
// covers what is under it) without a back button may not be closed: back
// does nothing while it is up (a loading bar, a notice, the judging). A
// panel that is not modal lets back through to what is under it.
// Enter presses `defaultButton` (the ready prompt's submit, an offer's buy).
// A button is pressed only where a finger could press it: shown,
// interactable and not covered by anything drawn over it.
class KeyPanel : public Component {
 public:
  Ref<Button> backButton;
  Ref<Button> defaultButton;
  bool modal = true;

  static void describe(TypeBuilder<KeyPanel>& t);

 protected:
  void onEnable() override;
  void onDisable() override;
};

// Arrow keys over a wardrobe: left and right move a visible focus through
// the items of the current strip (scrolling it into view), up and down press
// the previous or next category button, Enter presses the focused item; all
// through the buttons' own press handlers, so a key does what a tap does.
//
// `strips` holds the strips (objects with a ScrollRect whose content holds
// the item buttons); the current one is the last shown, as it is the one on
// top. `categories` holds the category buttons; a category's button has its
// strip's name. `focusRing` is an element drawn over the focused button
// (stretched to it, so sized by the scene; `wideRingSprite`, when set, is
// shown over buttons much wider than tall).
//
// The focus shows from the first key on and hides while a finger is on the
// screen. A modal KeyPanel drawn over the navigator blocks it. When a panel with a
// default button opens over it (an offer, the ready prompt) the focus moves
// to that button; the arrows take it back to the strip. After Enter chooses
// an item, the focus moves on to the default of a panel that is open then, so
// choose-and-confirm is Enter, Enter.
class StripNavigator : public Component {
 public:
  Ref<Object> strips;
  Ref<Object> categories;
  Ref<Object> focusRing;
  std::string ringSprite;
  std::string wideRingSprite;
  float scrollMargin = 120;  // canvas units kept clear at the strip's ends

  // Keys come from the router (routeKey), with the top-most panel drawn over
  // this navigator that takes Enter (modal or with a default), if any.
  void handleKey(UiKey key, KeyPanel* owner);
  // The button the focus is on, or null while it is hidden.
  Button* focusedButton();
  bool focusShown() const { return shown_; }

  static void describe(TypeBuilder<StripNavigator>& t);

  StripNavigator() = default;
  StripNavigator(const StripNavigator& o)
      : Component(o), strips(o.strips), categories(o.categories), focusRing(o.focusRing), ringSprite(o.ringSprite),
        wideRingSprite(o.wideRingSprite), scrollMargin(o.scrollMargin) {}

 protected:
  void update() override;
  bool wantsUpdate() const override { return shown_; }  // the ring follows its panel
  void onEnable() override;
  void onDisable() override;

 private:
  Object* currentStrip() const;
  Button* itemAt(Object* strip, int index) const;
  int itemCount(Object* strip) const;
  int& indexFor(Object* strip);
  void moveFocus(int step);
  void changeCategory(int step);
  void follow(KeyPanel* owner);
  void placeRing(KeyPanel* owner);

  bool shown_ = false;
  bool onPanel_ = false;      // the focus is on the owner's default button
  Ref<KeyPanel> lastOwner_;
  std::unordered_map<std::uint64_t, int> index_;  // per strip object id
};

// Handles a key no input field took: back through the KeyPanels, arrows and
// Enter through the top-most StripNavigator (Enter to the top-most panel's
// default when there is none). `ui` does the hit testing.
void routeKey(Engine& engine, const UiSystem& ui, UiKey key);

// The top-most KeyPanel drawn over `below` (the whole screen when null) that
// takes Enter: modal or with a default button. Null when there is none.
KeyPanel* enterOwnerAbove(Engine& engine, const Component* below);

// Presses a button as a finger would at its centre: only when it is shown,
// enabled, interactable and the top-most thing there. Logs why not.
bool pressLikeFinger(const UiSystem& ui, Button& button, const std::string& why);

}  // namespace engine
