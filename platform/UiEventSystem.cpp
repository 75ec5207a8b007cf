/*
 * Turns queued finger events into handler calls, button clicks and text focus, and moves a
 * separate key focus over the same controls. Raycast underlies nearly all of it: a press, a lift,
 * the reachability checks and the choice of focusable controls go through its topmost hit. Between
 * events a target is held as an object id, with a raw component pointer beside it where needed,
 * and both are checked again before use because handlers may have destroyed either. Text focus
 * (focused_, focusedObject_) and key focus (keyFocusObject_, focusShown_) are separate states.
 * PressFocused joins them by queueing an ordinary tap, which Step later dispatches like a
 * finger's.
 */
#include "platform/UiEventSystem.h"

#include <algorithm>
#include <functional>

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/EventTrigger.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"

namespace fh {
namespace {

bool Live(const Component* c) { return c && c->Enabled() && !c->IsDestroyed(); }

template <class T>
T* LiveComponent(const GameObject& o) {
  T* c = o.GetComponent<T>();
  return Live(c) ? c : nullptr;
}

// PointerHandler is reached by a cast across from Component, so a component counts by what it
// implements, not by its exact type.
bool HasPointerHandler(const GameObject& o) {
  for (const auto& c : o.Components())
    if (dynamic_cast<PointerHandler*>(c.get()) && Live(c.get())) return true;
  return false;
}

// The RectTransform test comes first because HitIn reads the rectangle of whatever passes here
// without a null check.
bool TakesPointer(const GameObject& o) {
  if (!o.GetComponent<RectTransform>()) return false;
  if (Image* img = LiveComponent<Image>(o); img && img->raycastTarget) return true;
  if (Text* t = LiveComponent<Text>(o); t && t->raycastTarget) return true;
  return LiveComponent<Button>(o) || LiveComponent<InputField>(o) || HasPointerHandler(o);
}

// The topmost element of the subtree under `p`: children above their parent, later siblings
// above earlier ones.
GameObject* HitIn(GameObject& o, Vec2 p) {
  if (!o.ActiveInHierarchy() || o.IsDestroyed()) return nullptr;
  const auto& children = o.Children();
  // Children are tried before the object's own rectangle is looked at, so a child that sticks out
  // of its parent's box can still be hit there.
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (GameObject* hit = HitIn(**it, p)) return hit;
  if (TakesPointer(o) && o.GetComponent<RectTransform>()->CanvasRect().Contains(p)) return &o;
  return nullptr;
}

void CollectCanvases(GameObject& o, std::vector<std::pair<int, GameObject*>>& out) {
  if (!o.ActiveInHierarchy()) return;
  if (Canvas* c = LiveComponent<Canvas>(o)) {
    out.push_back({c->sortOrder, &o});
    // The walk stops at the outermost canvas. One nested inside it is searched by HitIn as an
    // ordinary child, and its sortOrder plays no part.
    return;
  }
  for (GameObject* child : o.Children()) CollectCanvases(*child, out);
}

// The first object from `o` up that carries a pointer handler.
GameObject* HandlerObjectFrom(GameObject* o) {
  for (; o; o = o->Parent())
    if (HasPointerHandler(*o)) return o;
  return nullptr;
}

template <class T>
T* FirstUpFrom(GameObject* o) {
  for (; o; o = o->Parent())
    if (T* t = LiveComponent<T>(*o)) return t;
  return nullptr;
}

// A handler may destroy components or objects: collect first, then call.
template <class F>
void ForEachHandler(GameObject& o, F&& call) {
  std::vector<PointerHandler*> handlers;
  for (const auto& c : o.Components())
    if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && Live(c.get())) handlers.push_back(h);
  for (PointerHandler* h : handlers) {
    auto* c = dynamic_cast<Component*>(h);
    // Tested again just before the call, so a handler that an earlier one in this loop disabled or
    // destroyed gets no event.
    if (Live(c) && !o.IsDestroyed()) call(*h);
  }
}

// Compares addresses before reading anything through `c`, so `c` may point to a component that is
// already gone. It is dereferenced only once found among the object's components.
bool StillAttached(const GameObject& o, const Component* c) {
  for (const auto& owned : o.Components())
    if (owned.get() == c) return !c->IsDestroyed();
  return false;
}

}  // namespace

// ---- Queue ------------------------------------------------------------------------------

void UiEventSystem::PointerDown(int fingerId, Vec2 p) { queue_.push_back({Kind::Down, fingerId, p}); }
void UiEventSystem::PointerMove(int fingerId, Vec2 p) { queue_.push_back({Kind::Move, fingerId, p}); }
void UiEventSystem::PointerUp(int fingerId, Vec2 p) { queue_.push_back({Kind::Up, fingerId, p}); }
void UiEventSystem::Tap(Vec2 p, int fingerId) {
  PointerDown(fingerId, p);
  PointerUp(fingerId, p);
}

void UiEventSystem::Step(Engine&) {
  // Events a handler queues wait for the next frame.
  std::vector<Queued> now;
  // Swapping leaves queue_ empty before the first handler runs, so handlers may push to it without
  // disturbing this loop.
  now.swap(queue_);
  for (const Queued& q : now) Dispatch(q);
  // What the last frame's handlers opened or closed takes a focus that lost its control.
  if (focusShown_ && !FocusedControl()) {
    const std::vector<GameObject*> controls = FocusableControls();
    keyFocusObject_ = controls.empty() ? 0 : controls.front()->Id();
  }
}

// focusShown_ keeps its value: if the key focus was showing, the next Step finds no focused
// control and puts it on the first one of the new scene.
void UiEventSystem::SceneUnloaded(Engine&) {
  fingers_.clear();
  focused_ = nullptr;
  focusedObject_ = 0;
  keyFocusObject_ = 0;
}

void UiEventSystem::Dispatch(const Queued& q) {
  switch (q.kind) {
    case Kind::Down: Down(q.finger, q.point); break;
    case Kind::Move: Move(q.finger, q.point); break;
    case Kind::Up: Up(q.finger, q.point); break;
  }
}

// ---- Queries ----------------------------------------------------------------------------

HitResult UiEventSystem::Raycast(Vec2 p) const {
  std::vector<std::pair<int, GameObject*>> canvases;
  for (GameObject* r : engine_->Roots()) CollectCanvases(*r, canvases);
  // Highest sort order first; among equals the later one draws last, so it is on top.
  std::stable_sort(canvases.begin(), canvases.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
    if (GameObject* hit = HitIn(*it->second, p)) return {hit};
  return {};
}

HitResult UiEventSystem::CoveringCentre(const GameObject& object) const {
  const RectTransform* rect = object.GetComponent<RectTransform>();
  if (!rect) return {};
  return Raycast(rect->CanvasRect().Center());
}

// Walks up from the hit, so a button whose own label takes the pointer still counts as reachable.
// An object without a RectTransform never does.
bool UiEventSystem::IsReachable(const GameObject& object) const {
  for (GameObject* o = CoveringCentre(object).object; o; o = o->Parent())
    if (o == &object) return true;
  return false;
}

bool UiEventSystem::IsFingerDown(int fingerId) const {
  return std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == fingerId; });
}

Button* UiEventSystem::ShortcutControl(std::string_view key) const {
  // An empty key would otherwise match any button whose shortcut is empty.
  if (key.empty()) return nullptr;
  return FirstReachableButton([key](const Button& b) { return b.shortcut == key; });
}

Button* UiEventSystem::FocusLossControl() const {
  return FirstReachableButton([](const Button& b) { return b.tapOnFocusLoss; });
}

// Visits parents before children and stops at the first match. IsReachable is tested last because
// it costs a full raycast for each candidate.
Button* UiEventSystem::FirstReachableButton(const std::function<bool(const Button&)>& wanted) const {
  Button* found = nullptr;
  std::function<void(GameObject&)> walk = [&](GameObject& o) {
    if (found || !o.ActiveInHierarchy()) return;
    if (Button* b = o.GetComponent<Button>();
        b && b->IsInteractable() && o.GetComponent<RectTransform>() && wanted(*b) && IsReachable(o))
      found = b;
    for (GameObject* child : o.Children()) walk(*child);
  };
  for (GameObject* root : engine_->Roots()) walk(*root);
  return found;
}

// ---- Key focus --------------------------------------------------------------------------

bool UiEventSystem::TakesKeyFocus(const GameObject& o) const {
  if (!o.ActiveInHierarchy() || o.IsDestroyed() || !o.GetComponent<RectTransform>()) return false;
  const Button* b = LiveComponent<Button>(o);
  const bool control = (b && b->keyFocus && b->IsInteractable()) || LiveComponent<InputField>(o);
  return control && IsReachable(o);
}

std::vector<GameObject*> UiEventSystem::FocusableControls() const {
  std::vector<GameObject*> found;
  std::function<void(GameObject&)> walk = [&](GameObject& o) {
    if (!o.ActiveInHierarchy()) return;
    if (TakesKeyFocus(o)) found.push_back(&o);
    for (GameObject* child : o.Children()) walk(*child);
  };
  for (GameObject* root : engine_->Roots()) walk(*root);
  // rects runs parallel to found, so the indices ReadingOrder returns pick the objects directly.
  std::vector<Rect> rects;
  rects.reserve(found.size());
  for (GameObject* o : found) rects.push_back(o->GetComponent<RectTransform>()->CanvasRect());
  std::vector<GameObject*> ordered;
  ordered.reserve(found.size());
  for (std::size_t i : ReadingOrder(rects)) ordered.push_back(found[i]);
  return ordered;
}

// Usability is judged afresh on each call, so a control covered or hidden since the last step
// already gives nullptr here, before Step moves the focus on.
GameObject* UiEventSystem::FocusedControl() const {
  if (!focusShown_) return nullptr;
  GameObject* o = AliveObject(keyFocusObject_);
  return o && TakesKeyFocus(*o) ? o : nullptr;
}

bool UiEventSystem::MoveFocus(FocusStep step) {
  const bool wasShown = focusShown_;
  // Set before FocusedControl is called below, which answers nullptr while the focus is hidden.
  // wasShown keeps the earlier state for the first-press test.
  focusShown_ = true;
  const std::vector<GameObject*> controls = FocusableControls();
  if (controls.empty()) {
    keyFocusObject_ = 0;
    return false;
  }
  GameObject* current = FocusedControl();
  const auto at = std::find(controls.begin(), controls.end(), current);
  // The first key press only shows where the focus is.
  if (!current || at == controls.end() || !wasShown) {
    // With the focus hidden but still resting on a usable control, this press shows it there and
    // the next one moves it. Otherwise the first control in reading order gets it.
    keyFocusObject_ = (current && at != controls.end() ? current : controls.front())->Id();
    return true;
  }
  std::vector<Rect> rects;
  rects.reserve(controls.size());
  for (GameObject* o : controls) rects.push_back(o->GetComponent<RectTransform>()->CanvasRect());
  // When FocusTarget finds nothing in that direction the focus stays put, and the result is still
  // true because the screen has controls.
  if (auto to = FocusTarget(rects, static_cast<std::size_t>(at - controls.begin()), step))
    keyFocusObject_ = controls[*to]->Id();
  return true;
}

bool UiEventSystem::PressFocused() {
  GameObject* o = FocusedControl();
  if (!o) return false;
  // The centre is the very point IsReachable tested. The click itself comes when Step dispatches
  // the queue.
  Tap(o->GetComponent<RectTransform>()->CanvasRect().Center(), kKeyFinger);
  return true;
}

InputField* UiEventSystem::FocusedField() const {
  GameObject* o = AliveObject(focusedObject_);
  if (!o || !StillAttached(*o, focused_) || !o->ActiveInHierarchy()) return nullptr;
  return focused_;
}

// False also when the focused field itself turns the text down.
bool UiEventSystem::TypeText(std::string_view utf8) {
  InputField* f = FocusedField();
  return f && f->Type(utf8);
}

bool UiEventSystem::Backspace() {
  InputField* f = FocusedField();
  return f && f->Backspace();
}

// Id 0 stands for no object, so unset ids in a Finger need no check by the callers.
GameObject* UiEventSystem::AliveObject(std::uint64_t id) const { return id ? engine_->FindById(id) : nullptr; }

// The pointer goes into fingers_ and is good only until that vector grows or shrinks, so callers
// copy the finger before calling handlers.
UiEventSystem::Finger* UiEventSystem::FindFinger(int id) {
  for (Finger& f : fingers_)
    if (f.id == id) return &f;
  return nullptr;
}

void UiEventSystem::SetFocus(InputField* field) {
  // The old field is fetched through FocusedField, so one that has been destroyed is not touched.
  if (InputField* old = FocusedField(); old && old != field) old->SetFocused(false);
  focused_ = field;
  focusedObject_ = field ? field->Object().Id() : 0;
  if (field) field->SetFocused(true);
}

PointerEvent UiEventSystem::MakeEvent(const Finger& f, Vec2 delta) const {
  PointerEvent e;
  e.fingerId = f.id;
  e.position = f.position;
  e.delta = delta;
  e.pressPosition = f.pressPosition;
  e.camera = nullptr;  // every canvas is a screen overlay
  return e;
}

// ---- Dispatch ---------------------------------------------------------------------------

void UiEventSystem::Down(int finger, Vec2 p) {
  // The missing lift runs in full at the finger's last position, click included, and before the
  // raycast, so the new press sees whatever its handlers changed.
  if (Finger* held = FindFinger(finger)) Up(finger, held->position);
  GameObject* hit = Raycast(p).object;

  Finger f;
  f.id = finger;
  f.position = p;
  f.pressPosition = p;
  if (GameObject* h = HandlerObjectFrom(hit)) f.handlerObject = h->Id();
  // Only the nearest enabled Button counts: if it is not interactable, no button further up is
  // pressed in its place.
  if (Button* b = FirstUpFrom<Button>(hit); b && b->IsInteractable()) {
    f.button = b;
    f.buttonObject = b->Object().Id();
    b->pressed = true;
  }
  SetFocus(FirstUpFrom<InputField>(hit));
  // Recorded even when nothing was hit, so IsFingerDown holds for a press on empty space. It
  // precedes the handler calls, which therefore see the finger as down.
  fingers_.push_back(f);

  if (GameObject* h = AliveObject(f.handlerObject)) {
    const PointerEvent e = MakeEvent(f, Vec2{0.0f});
    ForEachHandler(*h, [&](PointerHandler& ph) { ph.PointerDown(e); });
  }
}

void UiEventSystem::Move(int finger, Vec2 p) {
  Finger* f = FindFinger(finger);
  if (!f) return;
  // Measured from the last position, not from the press: a press at (640, 360) moved to (700, 360)
  // and then (710, 360) gives deltas of (60, 0) and (10, 0).
  const Vec2 delta = p - f->position;
  if (delta.x == 0.0f && delta.y == 0.0f) return;
  f->position = p;
  const Finger copy = *f;  // a handler never adds fingers, but keep no reference across calls
  if (GameObject* h = AliveObject(copy.handlerObject)) {
    const PointerEvent e = MakeEvent(copy, delta);
    ForEachHandler(*h, [&](PointerHandler& ph) { ph.PointerDrag(e); });
  }
}

void UiEventSystem::Up(int finger, Vec2 p) {
  Finger* found = FindFinger(finger);
  if (!found) return;
  Finger f = *found;
  // Removed before any handler runs, so handlers see the finger as up and the search for other
  // holders below does not count it.
  fingers_.erase(fingers_.begin() + (found - fingers_.data()));
  const Vec2 delta = p - f.position;
  f.position = p;

  if (GameObject* h = AliveObject(f.handlerObject)) {
    const PointerEvent e = MakeEvent(f, delta);
    ForEachHandler(*h, [&](PointerHandler& ph) { ph.PointerUp(e); });
  }
  // Looked up only after the PointerUp handlers, since one of them may have destroyed the button
  // or its object.
  GameObject* buttonObject = AliveObject(f.buttonObject);
  if (!buttonObject || !StillAttached(*buttonObject, f.button)) return;
  // Another finger may still hold the same button down.
  const bool stillHeld = std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& o) { return o.button == f.button; });
  if (!stillHeld) f.button->pressed = false;
  // The raycast is made at the lift point after the handlers have run. Sliding off the button and
  // back still clicks, while lifting elsewhere, or under something a handler has just opened over
  // it, does not. Click comes last because it may destroy the button, and nothing here reads it
  // afterwards.
  if (FirstUpFrom<Button>(Raycast(p).object) == f.button) f.button->Click();
}

}  // namespace fh
