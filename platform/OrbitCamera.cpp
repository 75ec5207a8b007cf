#include "platform/OrbitCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Navigation.h"
#include "platform/SolidBodies.h"

namespace fh {

namespace {
constexpr float kMaxPitch = 89.0f;  // keeps the rig off the poles, where "up" has no meaning
constexpr float kWalking = 0.5f;    // world units per second from which the target walks
constexpr float kShortestArm = 0.8f;
constexpr float kTurnedRound = 5.0f;  // degrees off straight behind at which a turn-round is done

// The signed turn from `from` to `to` in degrees, -180..180.
float TurnBetween(float from, float to) {
  float d = NormalizeDegrees(to - from);
  return d > 180.0f ? d - 360.0f : d;
}
}  // namespace

void OrbitCamera::Describe(ClassInfo<OrbitCamera>& c) {
  FH_FIELDS(c, OrbitCamera, target, xAxisValue, yAngle, distance, targetHeight, lookAhead, followRate,
      manualHold, turnRoundFrom, turnRoundRate, avoidObstacles, obstacleMargin, groundClearance, armReturnRate, horizontalAxisName, horizontalSpeed,
      verticalAxisName, verticalSpeed, minPitch, maxPitch);
}

void OrbitCamera::SetHorizontalAxis(float degrees) { xAxisValue = NormalizeDegrees(degrees); }

void OrbitCamera::Follow() {
  if (!target) return;
  const float pitch = std::clamp(yAngle, -kMaxPitch, kMaxPitch);
  const Vec3 pivot = target->Position() + Vec3{0.0f, targetHeight, 0.0f};
  const Vec3 heading = AngleAxis(xAxisValue, kUp) * kForward;
  const Vec3 look = pivot + heading * lookAhead;
  // Behind the look point along the rig's own forward: yaw about world up, then pitch down
  // onto the target.
  const Quat turn = FromEulerDegrees({pitch, xAxisValue, 0.0f});
  Vec3 wanted = look - turn * kForward * distance;

  float arm = distance;
  if (avoidObstacles) {
    // The arm runs from the target itself, so nothing between the wolf and the rig hides it.
    const Vec3 span = wanted - pivot;
    const float full = glm::length(span);
    float reach = full;
    if (const auto* bodies = GetEngine().FindSystem<SolidBodies>(); bodies && full > 1e-4f)
      reach = std::max(kShortestArm, full * bodies->SweepObstacles(pivot, wanted, obstacleMargin));
    // Pulled in at once; let out again gently, so the view does not pump past a trunk.
    const float last = arm_ < 0.0f ? reach : arm_;
    const float grown = dt_ > 0.0f ? last + (full - last) * (1.0f - std::exp(-armReturnRate * dt_)) : reach;
    arm = std::min(reach, grown);
    arm_ = arm;
    if (full > 1e-4f) wanted = pivot + span * (arm / full);
    if (const auto* nav = GetEngine().FindSystem<Navigation>(); nav && nav->HasGround())
      wanted.y = std::max(wanted.y, nav->ClampToGround(wanted).y + groundClearance);
  }
  Object().SetPosition(wanted);
  Object().LookAt(look);
}

void OrbitCamera::EaseBehind(float dt) {
  if (!target) return;
  const Vec3 here = target->Position();
  const Vec3 moved = hasLast_ ? here - lastTarget_ : Vec3{0.0f};
  lastTarget_ = here;
  hasLast_ = true;
  if (dt <= 0.0f || sinceManual_ < manualHold) {
    turningRound_ = false;
    return;
  }
  const float speed = glm::length(Vec2{moved.x, moved.z}) / dt;
  const float targetYaw = target->EulerAngles().y;
  const float turn = TurnBetween(xAxisValue, targetYaw);
  if (speed < kWalking || turnRoundRate <= 0.0f || std::fabs(turn) < kTurnedRound) turningRound_ = false;
  else if (std::fabs(turn) > turnRoundFrom) turningRound_ = true;
  if (turningRound_) {
    SetHorizontalAxis(xAxisValue + turn * (1.0f - std::exp(-turnRoundRate * dt)));
    return;
  }
  if (followRate <= 0.0f || speed < kWalking) return;
  // Straight ahead eases fully, across the view not at all, toward the camera never.
  const float ahead = std::cos(turn * 3.14159265f / 180.0f);
  if (ahead <= 0.0f) return;
  SetHorizontalAxis(xAxisValue + turn * ahead * (1.0f - std::exp(-followRate * dt)));
}

void OrbitCamera::LateTick() {
  const float dt = DeltaTime();
  sinceManual_ += dt;
  if (horizontalSpeed != 0.0f && !horizontalAxisName.empty()) {
    if (const Input* in = GetEngine().FindSystem<Input>()) {
      const float input = in->Axis(horizontalAxisName);
      if (input != 0.0f) sinceManual_ = 0.0f;
      SetHorizontalAxis(xAxisValue + input * horizontalSpeed * dt);
    }
  }
  if (verticalSpeed != 0.0f && !verticalAxisName.empty()) {
    if (const Input* in = GetEngine().FindSystem<Input>(); in && in->Axis(verticalAxisName) != 0.0f)
      yAngle = std::clamp(yAngle + in->Axis(verticalAxisName) * verticalSpeed * dt, minPitch, maxPitch);
  }
  EaseBehind(dt);
  dt_ = dt;
  Follow();
  dt_ = 0.0f;
}

}  // namespace fh
