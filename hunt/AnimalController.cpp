/*
 * Turns the movement stick, or keys acting as a finger on it, into the wolf's steps, and runs its
 * bites. Tick works in a fixed order: clear the step, end the bite clip, check that the stick is
 * usable, then bite, lunge, let the keys drag the stick, and last read the axes to turn and walk.
 * A bite outlasts its frame: Bite arms the lunge and the trigger, and the delayed EndBite clears
 * both. Lunge and walk add to one shared step, which ClosingIn reads, so its answer belongs to the
 * latest Tick.
 */
#include "hunt/AnimalController.h"

#include <algorithm>
#include <cmath>

#include "hunt/EnemyScript.h"
#include "hunt/SimpleJoystick.h"
#include "hunt/VirtualAxisRegistry.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/OrbitCamera.h"
#include "platform/RectTransform.h"
#include "platform/SoundSource.h"
#include "platform/UiEventSystem.h"

namespace fh {
namespace {
constexpr float kPi = 3.14159265358979f;
// A finger id no touch or mouse uses: the keyboard's hold on the stick.
constexpr int kKeyboardFinger = -100;
// cos 60 degrees: the cone of a push back (about straight down) and of closing in.
constexpr float kConeCos = 0.5f;

PointerEvent KeyEvent(Vec2 point, Vec2 pressPoint, Vec2 delta = Vec2{0.0f}) {
  PointerEvent e;
  e.fingerId = kKeyboardFinger;
  e.position = point;
  e.pressPosition = pressPoint;
  e.delta = delta;
  return e;
}
}  // namespace

void AnimalController::Describe(ClassInfo<AnimalController>& c) {
  c.Handler("Bite", &AnimalController::BiteKey);
  FH_HANDLERS(c, AnimalController, EndBite);
  FH_FIELDS(c, AnimalController, MoveStick, OrbitCam, CameraObject, BiteZone, WalkSpeed, RunSpeed,
      RunThreshold, DeadZone, TurnSpeed, KeyPush, BiteTime, BiteCooldown, BiteRange, BiteCone, LungeDistance, BiteClipSeconds, BiteSound, IsMoving, IsRunning, BiteCount);
}

void AnimalController::Created() {
  if (MoveStick) stickObject_ = MoveStick->Object().Id();
  if (BiteZone) {
    // Recorded before a bite can move the zone; Bite and EndBite put it back here.
    biteRest_ = BiteZone->LocalPosition();
    BiteZone->SetActive(false);
  }
  animator_ = Object().GetComponent<Animator>();
  if (animator_) bitingFlag_ = animator_->FlagId("Biting");
}

SimpleJoystick* AnimalController::LiveStick() const {
  // The stick may be gone before the wolf (a scene's objects go one root after another): look
  // it up by its object's id rather than trusting the reference.
  if (!MoveStick || stickObject_ == 0) return nullptr;
  GameObject* o = GetEngine().FindById(stickObject_);
  if (!o) return nullptr;
  // Runs every frame: walks the object's components in place instead of collecting them.
  for (const auto& c : o->Components()) {
    if (c->IsDestroyed()) continue;
    // MoveStick is only compared by address, not read through, so a stick that has been destroyed
    // is not touched.
    if (auto* s = dynamic_cast<SimpleJoystick*>(c.get()); s && s == MoveStick) return s;
  }
  return nullptr;
}

// Lifts the keys' press so the stick is not left held; the flag is cleared even when the stick is
// gone.
void AnimalController::Deactivated() {
  SimpleJoystick* stick = LiveStick();
  if (keyDrag_ && stick) stick->PointerUp(KeyEvent(keyPoint_, keyOrigin_));
  keyDrag_ = false;
}

EnemyScript* AnimalController::AimedAnimal() const {
  const GameObject& wolf = Object();
  const Vec3 here = wolf.Position();
  const Vec3 f = wolf.Forward();
  const Vec2 forward = glm::length(Vec2{f.x, f.z}) > 1e-4f ? glm::normalize(Vec2{f.x, f.z}) : Vec2{0.0f, 1.0f};
  const float cosCone = std::cos(BiteCone * kPi / 180.0f);
  EnemyScript* best = nullptr;
  // The limit shrinks to the nearest animal so far: with a range of 3, one at 2.5 is taken, then
  // one at 1.8, and one at 2.0 is passed over. On a tie the later one wins.
  float bestDistance = BiteRange;
  for (EnemyScript* animal : GetEngine().FindObjectsOfType<EnemyScript>()) {
    if (animal->IsDead()) continue;
    const Vec3 p = animal->ObjectPosition();
    const Vec2 to{p.x - here.x, p.z - here.z};
    const float d = glm::length(to);
    if (d > bestDistance) continue;
    // Right under the wolf counts as in front.
    if (d > 1e-3f && glm::dot(to / d, forward) < cosCone) continue;
    best = animal;
    bestDistance = d;
  }
  return best;
}

bool AnimalController::Bite() {
  // The small slack keeps rounding in the clock from refusing a bite that falls exactly on the
  // cooldown.
  if (biting_ || GameTime() - lastBite_ < BiteCooldown - 1e-5) return false;
  if (!BiteZone) return false;
  biting_ = true;
  lastBite_ = GameTime();
  ++BiteCount;
  GameObject& wolf = Object();
  const Vec3 f = wolf.Forward();
  lungeDirection_ = glm::length(Vec2{f.x, f.z}) > 1e-4f ? glm::normalize(Vec3{f.x, 0.0f, f.z}) : kForward;
  BiteZone->SetLocalPosition(biteRest_);
  if (EnemyScript* animal = AimedAnimal()) {
    const Vec3 p = animal->ObjectPosition();
    const Vec3 to{p.x - wolf.Position().x, 0.0f, p.z - wolf.Position().z};
    if (glm::length(to) > 1e-3f) {
      lungeDirection_ = glm::normalize(to);
      // This turn is immediate, not limited by TurnSpeed. It comes before the zone is placed,
      // because turning the wolf afterwards would swing its child zone off the animal.
      wolf.SetRotation(AngleAxis(std::atan2(to.x, to.z) * 180.0f / kPi, kUp));
    }
    // On the animal itself: the trigger meets it however it stands.
    BiteZone->SetPosition(p + Vec3{0.0f, biteRest_.y, 0.0f});
  }
  lungeLeft_ = LungeDistance;
  if (animator_) animator_->SetBool(bitingFlag_, true);
  if (BiteSound) BiteSound->Play();
  // Shown now, the trigger meets the animal in this frame's contact step (a fresh enter).
  BiteZone->SetActive(true);
  Invoke(&AnimalController::EndBite, BiteTime);
  return true;
}

void AnimalController::EndBite() {
  biting_ = false;
  lungeLeft_ = 0.0f;
  if (BiteZone) {
    BiteZone->SetActive(false);
    BiteZone->SetLocalPosition(biteRest_);
  }
}

void AnimalController::Lunge() {
  if (lungeLeft_ <= 0.0f || BiteTime <= 0.0f) return;
  // With the defaults, 0.6 / 0.12 gives 5 units a second, so a 0.02 s frame moves 0.1. The minimum
  // keeps a long frame from passing the lunge's length.
  const float step = std::min(lungeLeft_, LungeDistance / BiteTime * DeltaTime());
  lungeLeft_ -= step;
  Vec3 p = Object().Position() + lungeDirection_ * step;
  // The area's y members hold z limits. Each minimum must not exceed its maximum, or std::clamp is
  // undefined.
  p.x = std::clamp(p.x, AreaMin.x, AreaMax.x);
  p.z = std::clamp(p.z, AreaMin.y, AreaMax.y);
  if (GroundHeight) p.y = GroundHeight(p.x, p.z);
  step_ += p - Object().Position();
  Object().SetPosition(p);
}

float AnimalController::CameraHeading() const {
  if (OrbitCam) return OrbitCam->HorizontalAxis();
  if (CameraObject) return CameraObject->EulerAngles().y;
  return 0.0f;
}

float AnimalController::HeadingDegrees() const { return headingHeld_ ? heldHeading_ : CameraHeading(); }

void AnimalController::HoldHeadingForPush(const Vec2& push, float amount) {
  const bool back = amount >= DeadZone && push.y < -kConeCos * glm::length(push);
  // Taken only on the first frame of the push. A push of (0.6, -0.8) has length 1 and -0.8 is
  // below -0.5, so it holds; (0.9, -0.3) does not, as -0.3 is above -0.47.
  if (back && !headingHeld_) heldHeading_ = CameraHeading();
  headingHeld_ = back;
}

// False when the wolf did not move, true when it is practically on the spot. After a step along
// +Z, an animal offset by (1, 1) gives 0.71 and counts; one at (2, 1) gives 0.45 and does not.
bool AnimalController::ClosingIn(const Vec3& at) const {
  const Vec2 step{step_.x, step_.z};
  const float moved = glm::length(step);
  if (moved < 1e-5f) return false;
  const Vec3 here = Object().Position();
  const Vec2 to{at.x - here.x, at.z - here.z};
  const float d = glm::length(to);
  if (d < 1e-3f) return true;
  return glm::dot(step / moved, to / d) >= kConeCos;
}

void AnimalController::DriveStickFromKeys(SimpleJoystick* stick, const Input& in) {
  if (!stick || !stick->Stick) return;
  Vec2 dir{in.Axis("Horizontal"), in.Axis("Vertical")};
  const float len = glm::length(dir);
  // Two keys at once give a length of 1.41; scaling to 1 keeps a diagonal from pushing further
  // than a single key.
  if (len > 1.0f) dir /= len;

  if (len < DeadZone) {
    if (keyDrag_) {
      stick->PointerUp(KeyEvent(keyPoint_, keyOrigin_));
      keyDrag_ = false;
    }
    return;
  }
  if (!keyDrag_) {
    if (stick->IsPressed()) return;  // a finger has the stick
    const auto* rect = stick->Stick->Object().GetComponent<RectTransform>();
    if (!rect) return;
    keyOrigin_ = rect->CanvasPosition();
    keyPoint_ = keyOrigin_;
    stick->PointerDown(KeyEvent(keyOrigin_, keyOrigin_));
    keyDrag_ = true;
  }
  const Vec2 point = keyOrigin_ + dir * (stick->MovementRange * KeyPush);
  // The delta needs the previous drag point, so keyPoint_ is updated only after this.
  const PointerEvent drag = KeyEvent(point, keyOrigin_, point - keyPoint_);
  keyPoint_ = point;
  stick->PointerDrag(drag);
}

bool AnimalController::StickUsable(const SimpleJoystick* stick) const {
  // A stick that was configured but is now gone gives false, so the wolf stands instead of falling
  // back to the device axes.
  if (!stick) return !MoveStick;  // no stick configured: the device axes steer
  return stick->Object().ActiveInHierarchy() && GetEngine().System<UiEventSystem>().IsReachable(stick->Object());
}

void AnimalController::Tick() {
  Input& in = GetEngine().System<Input>();
  step_ = Vec3{0.0f};
  // Done ahead of the early return below, so the clip also ends while the controls are covered.
  if (animator_ && animator_->GetBool(bitingFlag_) && GameTime() - lastBite_ >= BiteClipSeconds - 1e-5)
    animator_->SetBool(bitingFlag_, false);
  SimpleJoystick* stick = LiveStick();
  if (!StickUsable(stick)) {
    // A dialog covers the controls, or they are hidden: the keys let go of the stick and the
    // wolf stands.
    if (keyDrag_ && stick) stick->PointerUp(KeyEvent(keyPoint_, keyOrigin_));
    keyDrag_ = false;
    headingHeld_ = false;
    IsMoving = IsRunning = false;
    return;
  }
  if (in.WentDown("Space")) Bite();
  Lunge();
  DriveStickFromKeys(stick, in);

  const VirtualAxisRegistry& axes = VirtualAxisRegistry::Instance();
  const char* hName = stick ? stick->HorizontalAxisName.c_str() : "Horizontal";
  const char* vName = stick ? stick->VerticalAxisName.c_str() : "Vertical";
  Vec2 push{axes.GetAxis(hName, &in), axes.GetAxis(vName, &in)};
  const float amount = std::min(1.0f, glm::length(push));
  HoldHeadingForPush(push, amount);
  // A frame of zero length counts as standing. DeadZone must stay above 0, since a zero push
  // cannot be normalised below.
  IsMoving = amount >= DeadZone && DeltaTime() > 0.0f;
  IsRunning = IsMoving && amount >= RunThreshold;
  if (!IsMoving) return;

  // Stick up is the camera's forward on the ground; the camera's heading turns it.
  const Vec3 local = glm::normalize(Vec3{push.x, 0.0f, push.y});
  // With a heading of 90, a stick pushed straight up, local +Z, becomes travel along +X.
  const Vec3 travel = AngleAxis(HeadingDegrees(), kUp) * local;
  const float speed = IsRunning ? RunSpeed : WalkSpeed;

  GameObject& wolf = Object();
  const float currentYaw = wolf.EulerAngles().y;
  const float wantedYaw = std::atan2(travel.x, travel.z) * 180.0f / kPi;
  float turn = NormalizeDegrees(wantedYaw - currentYaw);
  // Takes the shorter way round: from yaw 10 to -10 the difference normalises to 340, which
  // becomes -20.
  if (turn > 180.0f) turn -= 360.0f;
  const float maxTurn = TurnSpeed * DeltaTime();
  turn = std::clamp(turn, -maxTurn, maxTurn);
  wolf.SetRotation(AngleAxis(currentYaw + turn, kUp));

  // Moves along the wanted direction, not the wolf's facing, so it goes the right way at full
  // speed while the body is still turning.
  Vec3 p = wolf.Position() + travel * (speed * DeltaTime());
  p.x = std::clamp(p.x, AreaMin.x, AreaMax.x);
  p.z = std::clamp(p.z, AreaMin.y, AreaMax.y);
  if (GroundHeight) p.y = GroundHeight(p.x, p.z);
  // Added to any lunge already made this frame, and measured after clamping, so pushing against
  // the area's edge counts only the ground really covered. It must precede SetPosition, which
  // replaces the old position.
  step_ += p - wolf.Position();
  wolf.SetPosition(p);
}

}  // namespace fh
