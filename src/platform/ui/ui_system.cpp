/*
 * Turns queued raw input into calls on UI handlers and keeps layouts up to date, once per engine
 * step. Input waits in queue_ until the before-update hook, which lays out first so that hit tests
 * meet current rectangles. A press chooses its press and drag targets by raycast, and later moves
 * and the release go to those targets, not to whatever lies under the pointer by then. Handlers
 * may change the tree, so targets are held as Refs and looked up again before use.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <utility>

#include "platform/ui/horizontal_layout.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/key_navigation.h"
#include "platform/ui/text.h"
#include "platform/ui/visual_walk.h"

namespace engine {
namespace {

// The engine pointer is only compared, never followed. A new engine may get the address of a
// destroyed one, so a match counts only while engineAlive has not expired.
struct Entry {
  const Engine* engine;
  std::weak_ptr<void> engineAlive;  // expires with the engine's hooks
  std::weak_ptr<UiSystem> ui;
};

// Allocated once and never deleted, so the list stays usable while other static objects are
// destroyed at exit.
std::vector<Entry>& registry() {
  static auto* r = new std::vector<Entry>();
  return *r;
}

// The first object from `from` upward with an active, enabled component of kind H.
template <class H>
Object* firstWithHandler(Object* from) {
  for (Object* o = from; o; o = o->parent())
    for (const auto& c : o->components())
      if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return o;
  return nullptr;
}

// Calls `f` on every active, enabled handler of kind H on `o`. The list is
// taken first: a handler may add components or hide the object.
template <class H, class F>
void sendTo(Object* o, F&& f) {
  if (!o || !o->activeInHierarchy()) return;
  std::vector<Ref<Component>> targets;
  for (const auto& c : o->components())
    if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) targets.emplace_back(c.get());
  // An earlier handler may have destroyed or disabled a later target, so each one is checked again
  // just before its call.
  for (const auto& t : targets)
    if (Component* c = t.get(); c && c->isActiveAndEnabled()) f(*dynamic_cast<H*>(c));
}

float distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

std::shared_ptr<UiSystem> UiSystem::find(const Engine& engine) {
  for (const Entry& e : registry())
    if (e.engine == &engine && !e.engineAlive.expired())
      if (auto ui = e.ui.lock()) return ui;
  return nullptr;
}

std::shared_ptr<UiSystem> UiSystem::install(Engine& engine) {
  if (auto existing = find(engine)) return existing;
  auto& r = registry();
  r.erase(std::remove_if(r.begin(), r.end(), [](const Entry& e) { return e.engineAlive.expired() || e.ui.expired(); }),
          r.end());
  auto ui = std::make_shared<UiSystem>(engine);
  // After install() returns, only the before-update hook holds this token. The system itself could
  // not serve as the sign of life, since a caller may keep its shared_ptr longer than the engine
  // lives.
  auto alive = std::make_shared<int>(0);
  // The hooks own the system: it lives exactly as long as the engine does.
  engine.addBeforeUpdateHook([ui, alive]() {
    ui->applyLayouts();
    ui->processInput();
  });
  engine.addAfterUpdateHook([ui]() { ui->applyLayouts(); });
  r.push_back({&engine, alive, ui});
  return ui;
}

void UiSystem::pointerDown(Vec2 at) { queue_.push_back({Input::Kind::Down, at, {}, UiKey::Enter}); }
void UiSystem::pointerMove(Vec2 at) { queue_.push_back({Input::Kind::Move, at, {}, UiKey::Enter}); }
void UiSystem::pointerUp(Vec2 at) { queue_.push_back({Input::Kind::Up, at, {}, UiKey::Enter}); }
void UiSystem::textInput(std::string utf8) { queue_.push_back({Input::Kind::Text, {}, std::move(utf8), UiKey::Enter}); }
void UiSystem::keyPress(UiKey key) { queue_.push_back({Input::Kind::Key, {}, {}, key}); }

void UiSystem::processInput() {
  if (InputField* f = focusedField(); f && !f->isActiveAndEnabled()) setFocus(nullptr);
  std::vector<Input> batch;
  // Input that a handler queues during this loop lands in the emptied queue_ and waits for the
  // next step; it cannot disturb the iteration.
  batch.swap(queue_);
  for (const Input& in : batch) {
    switch (in.kind) {
      case Input::Kind::Down: handleDown(in.at); break;
      case Input::Kind::Move: handleMove(in.at); break;
      case Input::Kind::Up: handleUp(in.at); break;
      case Input::Kind::Text:
        if (InputField* f = focusedField()) f->insertText(in.text);
        break;
      case Input::Kind::Key: handleKey(in.key); break;
    }
  }
}

void UiSystem::applyLayouts() {
  // The enabled layouts of this engine's tree, deepest first: an outer layout
  // lines up the sizes the inner ones set.
  order_.clear();
  for (HorizontalLayout* l : HorizontalLayout::enabledLayouts()) {
    int depth = 0;
    const Object* top = &l->object();
    for (; top->parent(); top = top->parent()) ++depth;
    // enabledLayouts() is not tied to one engine, so a layout counts only if its topmost ancestor
    // is one of this engine's two roots.
    if (top == &engine_.sceneRoot() || top == &engine_.persistentRoot())
      order_.push_back({depth, static_cast<int>(order_.size()), l});
  }
  // std::sort is not stable, so seq keeps layouts of equal depth in listed order: depths 1, 3, 3
  // with seq 0, 1, 2 run as seq 1, 2, 0.
  std::sort(order_.begin(), order_.end(), [](const Listed& a, const Listed& b) {
    return a.depth != b.depth ? a.depth > b.depth : a.seq < b.seq;
  });
  for (const Listed& l : order_)
    if (l.layout->isActiveAndEnabled()) l.layout->layoutIfChanged();
}

Object* UiSystem::raycast(Vec2 at) const {
  Object* hit = nullptr;
  walkVisible(engine_, [&](const VisualNode& n) {
    if (n.geometry.behindViewer || (n.clipped && !n.clip.contains(at))) return;
    const auto* image = n.object.getComponent<Image>();
    const auto* text = n.object.getComponent<Text>();
    const bool catches = (image && image->enabled() && image->raycastTarget) ||
                         (text && text->enabled() && text->raycastTarget);
    if (catches && n.geometry.containsScreenPoint(at)) hit = &n.object;  // later = drawn on top
  });
  return hit;
}

InputField* UiSystem::focusedField() const { return focused_.get(); }

bool UiSystem::wantsTextInput() const {
  const InputField* f = focusedField();
  return f && f->isActiveAndEnabled();
}

void UiSystem::setFocus(InputField* field) {
  InputField* old = focused_.get();
  if (old == field) return;
  // The new focus is stored before the old field is told, so its callback already sees the change.
  // If that callback moves the focus again, the check below keeps this field from being told it
  // has it.
  focused_ = Ref<InputField>(field);
  if (old) old->focusChanged(false);
  if (field && focused_.get() == field) field->focusChanged(true);
}

PointerEvent UiSystem::eventAt(Vec2 at) const { return PointerEvent{at, pressAt_, at - last_}; }

void UiSystem::handleDown(Vec2 at) {
  if (down_) handleUp(last_);  // the release of an earlier press never came
  down_ = true;
  pressAt_ = at;
  last_ = at;
  dragging_ = false;
  clickEligible_ = true;
  Object* hit = raycast(at);
  // A pointer-down handler anywhere up the chain wins over a nearer click handler; click handlers
  // are tried only when there is none.
  Object* press = firstWithHandler<PointerDownHandler>(hit);
  if (!press) press = firstWithHandler<PointerClickHandler>(hit);
  pressTarget_ = Ref<Object>(press);
  dragTarget_ = Ref<Object>(firstWithHandler<DragHandler>(hit));
  // A press anywhere but on the focused field ends its editing.
  if (InputField* f = focusedField(); f && (!press || &f->object() != press)) setFocus(nullptr);
  const PointerEvent ev = eventAt(at);
  sendTo<PointerDownHandler>(press, [&](PointerDownHandler& h) { h.onPointerDown(ev); });
}

void UiSystem::handleMove(Vec2 at) {
  // Must come before last_ is updated, because the event's delta is measured from it: from {100,
  // 50} to {130, 50} gives {30, 0}, but would give zero afterwards.
  const PointerEvent ev = eventAt(at);
  last_ = at;
  if (!down_) return;
  Object* drag = dragTarget_.get();
  // The distance is taken from the press point, not the last move. With the default threshold of
  // 24, a press at {100, 100} moved to {100, 120} is no drag yet; at {118, 124} the distance is 30
  // and it starts.
  if (drag && !dragging_ && distance(at, pressAt_) >= dragThreshold) {
    dragging_ = true;
    sendTo<DragHandler>(drag, [&](DragHandler& h) { h.onBeginDrag(ev); });
    // The drag takes the press over: whatever was pressed is released
    // without a click.
    if (Object* press = pressTarget_.get(); press && press != drag) {
      sendTo<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.onPointerUp(ev); });
      pressTarget_.reset();
      clickEligible_ = false;
    }
  }
  // The move that starts a drag also sends onDrag, right after onBeginDrag and with the same
  // event.
  if (dragging_) sendTo<DragHandler>(dragTarget_.get(), [&](DragHandler& h) { h.onDrag(ev); });
}

void UiSystem::handleUp(Vec2 at) {
  if (!down_) return;
  // A release at a new place is first handled as a move, so a quick flick with no move in between
  // can still start a drag. The event made below then has a zero delta.
  if (at.x != last_.x || at.y != last_.y) handleMove(at);
  const PointerEvent ev = eventAt(at);
  Object* press = pressTarget_.get();
  sendTo<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.onPointerUp(ev); });
  // A click needs the release to lead up to the pressed object as its nearest click handler:
  // sliding onto a child without its own handler still clicks, sliding off does not.
  if (press && clickEligible_ && firstWithHandler<PointerClickHandler>(raycast(at)) == press)
    sendTo<PointerClickHandler>(press, [&](PointerClickHandler& h) { h.onPointerClick(ev); });
  if (dragging_) sendTo<DragHandler>(dragTarget_.get(), [&](DragHandler& h) { h.onEndDrag(ev); });
  down_ = false;
  dragging_ = false;
  clickEligible_ = false;
  pressTarget_.reset();
  dragTarget_.reset();
}

void UiSystem::handleKey(UiKey key) {
  InputField* f = focusedField();
  if (!f) {
    routeKey(engine_, *this, key);
    return;
  }
  switch (key) {
    case UiKey::Backspace: f->backspace(); break;
    case UiKey::Delete: f->deleteForward(); break;
    case UiKey::Left: f->moveCaret(-1); break;
    case UiKey::Right: f->moveCaret(1); break;
    case UiKey::Home: f->caretToStart(); break;
    case UiKey::End: f->caretToEnd(); break;
    case UiKey::Enter:
    case UiKey::Escape: setFocus(nullptr); break;
    // Listed so that a focused field swallows these keys; they do not reach routeKey.
    case UiKey::Up:
    case UiKey::Down: break;
  }
}

}  // namespace engine
