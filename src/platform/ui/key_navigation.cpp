#include "platform/ui/key_navigation.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/ui/geometry.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/visual_walk.h"

namespace engine {
namespace {

// Buttons much wider than tall get the wide ring, so its corners stay round.
constexpr float kWideAspect = 1.6f;
// How far the ring reaches past the edges of what it frames, canvas units.
constexpr float kRingPadding = 14;

// The panels and navigators that are active and enabled, of every engine in
// the process; they enlist on enable and leave on disable, so finding the
// ones on the screen costs a few entries, not a walk over the whole tree
// (the focus looks for them every frame it shows).
std::vector<Ref<Component>>& enlisted() {
  static auto* list = new std::vector<Ref<Component>>();
  return *list;
}

void enlist(Component& c) {
  std::erase_if(enlisted(), [](const Ref<Component>& r) { return !r; });
  enlisted().emplace_back(&c);
}

void leave(const Component& c) {
  std::erase_if(enlisted(), [&c](const Ref<Component>& r) { return !r || r.get() == &c; });
}

// Where an object comes in drawing order: its layer's place, then the sibling
// index of each object on the way down to it (a parent before its children).
// Empty when the object is not on this engine's screen.
std::vector<int> drawOrderKey(const Object& o, const std::vector<Object*>& layers) {
  std::vector<int> key;
  const Object* at = &o;
  for (; at->parent() && at->parent()->parent(); at = at->parent()) key.push_back(at->siblingIndex());
  const auto layer = std::find(layers.begin(), layers.end(), at);
  if (layer == layers.end()) return {};
  key.push_back(static_cast<int>(layer - layers.begin()));
  std::reverse(key.begin(), key.end());
  return key;
}

// The panels and navigators on the screen, in drawing order: the last is on top.
std::vector<Component*> keyComponents(Engine& engine) {
  const std::vector<Object*> layers = drawOrderLayers(engine);
  std::vector<std::pair<std::vector<int>, Component*>> keyed;
  for (const Ref<Component>& r : enlisted()) {
    Component* c = r.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    std::vector<int> key = drawOrderKey(c->object(), layers);
    if (key.empty()) continue;
    const auto& comps = c->object().components();
    for (std::size_t i = 0; i < comps.size(); ++i)
      if (comps[i].get() == c) key.push_back(static_cast<int>(i));
    keyed.emplace_back(std::move(key), c);
  }
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Component*> out;
  out.reserve(keyed.size());
  for (auto& [key, c] : keyed) out.push_back(c);
  return out;
}

KeyPanel* ownerAbove(const std::vector<Component*>& list, const Component* below) {
  for (auto it = list.rbegin(); it != list.rend() && *it != below; ++it)
    if (auto* panel = dynamic_cast<KeyPanel*>(*it); panel && (panel->modal || panel->defaultButton)) return panel;
  return nullptr;
}

// The object that would get the click of a finger at `at`: the first one
// from the hit upward with a live click handler.
const Object* clickTargetAt(const UiSystem& ui, Vec2 at) {
  for (const Object* o = ui.raycast(at); o; o = o->parent())
    for (const auto& c : o->components())
      if (c->isActiveAndEnabled() && dynamic_cast<const PointerClickHandler*>(c.get())) return o;
  return nullptr;
}

std::vector<Button*> buttonsUnder(const Object* parent) {
  std::vector<Button*> out;
  if (!parent) return out;
  for (std::size_t i = 0; i < parent->childCount(); ++i) {
    Object* o = parent->child(i);
    if (!o->activeInHierarchy()) continue;
    if (auto* b = o->getComponent<Button>(); b && b->enabled()) out.push_back(b);
  }
  return out;
}

// The scroll view whose content is `content`: on the content's parent (the
// viewport) or its grandparent.
ScrollRect* viewOf(const Object* content) {
  const Object* o = content ? content->parent() : nullptr;
  for (int up = 0; o && up < 2; ++up, o = o->parent())
    if (auto* s = o->getComponent<ScrollRect>(); s && s->content.get() == content) return s;
  return nullptr;
}

std::shared_ptr<UiSystem> uiOf(Engine& engine) { return UiSystem::install(engine); }

}  // namespace

void KeyPanel::onEnable() { enlist(*this); }
void KeyPanel::onDisable() { leave(*this); }

void KeyPanel::describe(TypeBuilder<KeyPanel>& t) {
  t.setting("backButton", &KeyPanel::backButton)
      .setting("defaultButton", &KeyPanel::defaultButton)
      .setting("modal", &KeyPanel::modal);
}

bool pressLikeFinger(const UiSystem& ui, Button& button, const std::string& why) {
  Object& o = button.object();
  std::string problem;
  if (!o.activeInHierarchy() || !button.enabled()) problem = "it is hidden";
  else if (!button.interactable) problem = "it is not interactable";
  else if (clickTargetAt(ui, screenCenterOf(o)) != &o) problem = "something is drawn over it";
  if (!problem.empty()) {
    log(why + ": '" + o.path() + "' is not pressed, " + problem + ".");
    return false;
  }
  button.press();
  return true;
}

KeyPanel* enterOwnerAbove(Engine& engine, const Component* below) { return ownerAbove(keyComponents(engine), below); }

void routeKey(Engine& engine, const UiSystem& ui, UiKey key) {
  const std::vector<Component*> list = keyComponents(engine);
  if (key == UiKey::Escape) {
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
      auto* panel = dynamic_cast<KeyPanel*>(*it);
      if (!panel) continue;
      if (Button* back = panel->backButton.get()) {
        pressLikeFinger(ui, *back, "Back key");
        return;
      }
      if (panel->modal) {
        log("Back key: '" + panel->object().path() + "' may not be closed; nothing done.");
        return;
      }
    }
    return;  // nothing on this screen goes back
  }
  StripNavigator* nav = nullptr;
  for (auto it = list.rbegin(); it != list.rend() && !nav; ++it) nav = dynamic_cast<StripNavigator*>(*it);
  if (nav) {
    nav->handleKey(key, ownerAbove(list, nav));
    return;
  }
  if (key == UiKey::Enter)
    if (KeyPanel* owner = ownerAbove(list, nullptr); owner && owner->defaultButton)
      pressLikeFinger(ui, *owner->defaultButton, "Enter key");
}

// ------------------------------------------------------------ navigator ----

void StripNavigator::describe(TypeBuilder<StripNavigator>& t) {
  t.setting("strips", &StripNavigator::strips)
      .setting("categories", &StripNavigator::categories)
      .setting("focusRing", &StripNavigator::focusRing)
      .setting("ringSprite", &StripNavigator::ringSprite)
      .setting("wideRingSprite", &StripNavigator::wideRingSprite)
      .setting("scrollMargin", &StripNavigator::scrollMargin)
      .field("focusShown", &StripNavigator::focusShown);
}

Object* StripNavigator::currentStrip() const {
  if (!strips) return nullptr;
  for (std::size_t i = strips->childCount(); i-- > 0;) {
    Object* s = strips->child(i);
    if (const auto* view = s->getComponent<ScrollRect>(); view && s->activeInHierarchy() && view->content) return s;
  }
  return nullptr;
}

int StripNavigator::itemCount(Object* strip) const {
  return strip ? static_cast<int>(buttonsUnder(strip->getComponent<ScrollRect>()->content.get()).size()) : 0;
}

Button* StripNavigator::itemAt(Object* strip, int index) const {
  if (!strip) return nullptr;
  const std::vector<Button*> items = buttonsUnder(strip->getComponent<ScrollRect>()->content.get());
  return index >= 0 && index < static_cast<int>(items.size()) ? items[static_cast<std::size_t>(index)] : nullptr;
}

int& StripNavigator::indexFor(Object* strip) { return index_[strip->id()]; }

Button* StripNavigator::focusedButton() {
  if (!shown_) return nullptr;
  if (onPanel_) return lastOwner_ ? lastOwner_->defaultButton.get() : nullptr;
  Object* strip = currentStrip();
  if (!strip) return nullptr;
  const int n = itemCount(strip);
  if (n == 0) return nullptr;
  int& i = indexFor(strip);
  i = std::clamp(i, 0, n - 1);
  return itemAt(strip, i);
}

void StripNavigator::moveFocus(int step) {
  Object* strip = currentStrip();
  const int n = itemCount(strip);
  if (n == 0) return;
  int& i = indexFor(strip);
  i = std::clamp(i + step, 0, n - 1);
  if (Button* item = itemAt(strip, i)) strip->getComponent<ScrollRect>()->scrollIntoView(item->object(), scrollMargin);
}

void StripNavigator::changeCategory(int step) {
  const std::vector<Button*> buttons = buttonsUnder(categories.get());
  if (buttons.empty()) return;
  const Object* strip = currentStrip();
  int current = -1;
  for (std::size_t i = 0; i < buttons.size(); ++i)
    if (strip && buttons[i]->object().name() == strip->name()) current = static_cast<int>(i);
  const int next = current < 0 ? 0 : std::clamp(current + step, 0, static_cast<int>(buttons.size()) - 1);
  if (next == current) return;
  Button& b = *buttons[static_cast<std::size_t>(next)];
  if (!b.interactable) {
    log("Arrow key: the category '" + b.object().path() + "' is not interactable; not chosen.");
    return;
  }
  if (ScrollRect* view = viewOf(categories.get())) view->scrollIntoView(b.object(), scrollMargin);
  // The category's own press handlers show its strip, as a tap would.
  b.press();
}

void StripNavigator::follow(KeyPanel* owner) {
  if (owner == lastOwner_.get()) return;
  lastOwner_ = Ref<KeyPanel>(owner);
  // A panel that covers the strip takes the focus to its default at once; a
  // prompt beside the strip gets it after a choice (handleKey).
  onPanel_ = owner && owner->modal && owner->defaultButton;
}

void StripNavigator::handleKey(UiKey key, KeyPanel* owner) {
  follow(owner);
  const bool blocked = owner && owner->modal;
  const auto ui = uiOf(Engine::current());
  switch (key) {
    case UiKey::Left:
    case UiKey::Right: {
      if (blocked) break;
      const bool onStrip = shown_ && !onPanel_;
      shown_ = true;
      onPanel_ = false;
      moveFocus(onStrip ? (key == UiKey::Left ? -1 : 1) : 0);
      break;
    }
    case UiKey::Up:
    case UiKey::Down:
      if (blocked) break;
      shown_ = true;
      onPanel_ = false;
      changeCategory(key == UiKey::Up ? -1 : 1);
      moveFocus(0);
      break;
    case UiKey::Enter:
      if (owner && owner->defaultButton && (onPanel_ || !shown_ || blocked)) {
        pressLikeFinger(*ui, *owner->defaultButton, "Enter key");
      } else if (blocked) {
        log("Enter key: '" + owner->object().path() + "' has no default button; nothing done.");
      } else if (!shown_) {
        // The first key shows where the focus is before anything is chosen.
        shown_ = true;
        moveFocus(0);
      } else if (Button* item = focusedButton()) {
        pressLikeFinger(*ui, *item, "Enter key");
        KeyPanel* now = enterOwnerAbove(Engine::current(), this);
        lastOwner_ = Ref<KeyPanel>(now);
        onPanel_ = now && now->defaultButton;
      }
      break;
    default: break;
  }
  placeRing(enterOwnerAbove(Engine::current(), this));
}

void StripNavigator::placeRing(KeyPanel* owner) {
  Object* ring = focusRing.get();
  if (!ring) return;
  Button* target = focusedButton();
  if (target && !onPanel_ && owner && owner->modal) target = nullptr;  // covered by the panel
  if (!target || !target->object().activeInHierarchy() || !ring->parent()) {
    ring->setActive(false);
    return;
  }
  const ElementGeometry g = geometryOf(target->object());
  const ElementGeometry p = geometryOf(*ring->parent());
  const auto corners = g.screenCorners();
  Rect r = Rect::bounding({p.screenToLocal(corners[0]), p.screenToLocal(corners[1]), p.screenToLocal(corners[2]),
                           p.screenToLocal(corners[3])});
  const Vec2 at = r.center(), anchor = p.rect.center();
  ring->anchorMin = ring->anchorMax = ring->pivot = {0.5f, 0.5f};
  ring->localPosition = {at.x - anchor.x, at.y - anchor.y, 0};
  ring->size = {r.width() + 2 * kRingPadding, r.height() + 2 * kRingPadding};
  if (auto* image = ring->getComponent<Image>()) {
    const bool wide = !wideRingSprite.empty() && r.height() > 0 && r.width() / r.height() > kWideAspect;
    const std::string& sprite = wide ? wideRingSprite : ringSprite;
    if (!sprite.empty()) image->sprite = sprite;
  }
  ring->setActive(true);
}

void StripNavigator::update() {
  if (!shown_) return;
  // A finger on the screen: the player has left the keys, so the focus goes
  // until the next key brings it back where it was.
  if (auto ui = UiSystem::find(Engine::current()); ui && ui->pointerIsDown()) {
    shown_ = false;
    onPanel_ = false;
    if (Object* ring = focusRing.get()) ring->setActive(false);
    return;
  }
  KeyPanel* owner = enterOwnerAbove(Engine::current(), this);
  follow(owner);
  placeRing(owner);
}

void StripNavigator::onEnable() { enlist(*this); }

void StripNavigator::onDisable() {
  leave(*this);
  shown_ = false;
  onPanel_ = false;
  if (Object* ring = focusRing.get()) ring->setActive(false);
}

}  // namespace engine
