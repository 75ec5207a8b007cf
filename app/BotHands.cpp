/*
 * Turns the bot's decisions into pointer and key events on the engine. Rebuild flattens the
 * scene's button bindings into entries that Bound searches, so it has to run again once a new
 * scene is loaded. Tap and the first press in Steer both pass through CanTap. Steer, ReleaseStick
 * and AfterFrame share the record of the held finger, and AfterFrame belongs after each engine
 * step, because it ends the key presses and notices a lost finger.
 */
#include "app/BotHands.h"

#include "hunt/SimpleJoystick.h"
#include "platform/Behaviour.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/RectTransform.h"
#include "platform/UiEventSystem.h"

namespace fh {

void ControlIndex::Rebuild(const Engine& engine) {
  entries_.clear();
  // A stack hands back its last item first, so roots and children are pushed in reverse: roots A,
  // B go in as B, A, and A with its whole subtree is visited before B.
  std::vector<GameObject*> stack(engine.Roots().rbegin(), engine.Roots().rend());
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    // A button adds one entry per binding, so its entries lie side by side. Bindings with a null
    // or destroyed target are left out, since there is no class name to read.
    if (const auto* button = o->GetComponent<Button>())
      for (const Binding& b : button->onClick)
        if (b.target && !b.target->IsDestroyed())
          entries_.push_back({std::string(b.target->ClassName()) + "." + b.handler, b.arg, o->Id()});
    for (auto it = o->Children().rbegin(); it != o->Children().rend(); ++it) stack.push_back(*it);
  }
}

std::vector<GameObject*> ControlIndex::Bound(const Engine& engine, std::string_view classDotHandler) const {
  std::vector<GameObject*> found;
  // Comparing with the last find is enough to drop duplicates, because one button's entries are
  // adjacent: two bindings to the same handler give its object once.
  for (const Entry& e : entries_)
    if (e.name == classDotHandler)
      if (GameObject* o = engine.FindById(e.object); o && (found.empty() || found.back() != o)) found.push_back(o);
  return found;
}

std::vector<GameObject*> ControlIndex::Bound(const Engine& engine, std::string_view classDotHandler,
                                             const HandlerArg& arg) const {
  std::vector<GameObject*> found;
  for (const Entry& e : entries_)
    if (e.name == classDotHandler && e.arg == arg)
      if (GameObject* o = engine.FindById(e.object); o && (found.empty() || found.back() != o)) found.push_back(o);
  return found;
}

bool BotHands::CanTap(const GameObject& control) const {
  if (!control.ActiveInHierarchy() || !control.GetComponent<RectTransform>()) return false;
  // An object without a Button passes this test, which is what lets Steer use CanTap on a joystick
  // zone.
  if (const auto* button = control.GetComponent<Button>(); button && !button->IsInteractable()) return false;
  return engine_.System<UiEventSystem>().IsReachable(control);
}

bool BotHands::Tap(const GameObject& control) {
  if (!CanTap(control)) return false;
  // CanTap has already proved that the RectTransform exists, hence no null check.
  const Vec2 centre = control.GetComponent<RectTransform>()->CanvasRect().Center();
  engine_.System<UiEventSystem>().Tap(centre);
  return true;
}

// Tests in the same order as CanTap, so the reason given is the first one that made it refuse.
std::string BotHands::WhyNotTappable(const GameObject& control) const {
  if (!control.ActiveInHierarchy()) return control.Path() + " is hidden";
  if (!control.GetComponent<RectTransform>()) return control.Path() + " is not a UI element";
  if (const auto* button = control.GetComponent<Button>(); button && !button->IsInteractable())
    return control.Path() + " is switched off";
  const HitResult hit = engine_.System<UiEventSystem>().CoveringCentre(control);
  if (!hit) return control.Path() + " takes no press at its centre";
  if (hit.object == &control) return "";
  return control.Path() + " is covered by " + hit.object->Path();
}

bool BotHands::Steer(const SimpleJoystick& stick, Vec2 push) {
  auto& ui = engine_.System<UiEventSystem>();
  const GameObject& zone = stick.Object();
  // One finger serves all sticks, so it has to leave the old stick before it can press another.
  if (stickDown_ && stickObject_ != zone.Id()) ReleaseStick();
  if (!stickDown_) {
    // Reachability matters only for the press; a stick already held keeps being steered without
    // this test.
    if (!CanTap(zone)) return false;
    pressPoint_ = zone.GetComponent<RectTransform>()->CanvasRect().Center();
    fingerPoint_ = pressPoint_;
    ui.PointerDown(kStickFinger, pressPoint_);
    stickDown_ = true;
    stickObject_ = zone.Id();
  }
  // Limits the push to the unit circle while keeping its direction: (1, 1) has length 1.41 and
  // becomes (0.71, 0.71). Shorter pushes stay as they are, and a zero push is never divided.
  const float len = glm::length(push);
  if (len > 1.0f) push /= len;
  fingerPoint_ = pressPoint_ + push * stick.MovementRange;
  ui.PointerMove(kStickFinger, fingerPoint_);
  return true;
}

void BotHands::ReleaseStick() {
  if (!stickDown_) return;
  engine_.System<UiEventSystem>().PointerUp(kStickFinger, fingerPoint_);
  stickDown_ = false;
  stickObject_ = 0;
}

void BotHands::PressKey(std::string_view key) {
  engine_.System<Input>().PressKey(key);
  // Kept as an owned string, since the caller's view may be gone by the time AfterFrame releases
  // the key.
  keysDown_.emplace_back(key);
}

void BotHands::AfterFrame() {
  Input& input = engine_.System<Input>();
  for (const std::string& key : keysDown_) input.ReleaseKey(key);
  keysDown_.clear();
  // A scene load drops every finger: the stick must be pressed again.
  if (stickDown_ && (!engine_.FindById(stickObject_) || !engine_.System<UiEventSystem>().IsFingerDown(kStickFinger))) {
    stickDown_ = false;
    stickObject_ = 0;
  }
}

}  // namespace fh
