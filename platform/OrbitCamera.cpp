#include "platform/OrbitCamera.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Math.h"

namespace fh {

namespace {
constexpr float kMaxPitch = 89.0f;  // keeps the rig off the poles, where "up" has no meaning
}

void OrbitCamera::Describe(ClassInfo<OrbitCamera>& c) {
  FH_FIELDS(c, OrbitCamera, target, xAxisValue, yAngle, distance, targetHeight, horizontalAxisName,
      horizontalSpeed);
}

void OrbitCamera::SetHorizontalAxis(float degrees) { xAxisValue = NormalizeDegrees(degrees); }

void OrbitCamera::Follow() {
  if (!target) return;
  const float pitch = std::clamp(yAngle, -kMaxPitch, kMaxPitch);
  const Vec3 look = target->Position() + Vec3{0.0f, targetHeight, 0.0f};
  // Behind the look point along the rig's own forward: yaw about world up, then pitch down
  // onto the target.
  const Quat turn = FromEulerDegrees({pitch, xAxisValue, 0.0f});
  Object().SetPosition(look - turn * kForward * distance);
  Object().LookAt(look);
}

void OrbitCamera::LateTick() {
  if (horizontalSpeed != 0.0f && !horizontalAxisName.empty()) {
    if (const Input* in = GetEngine().FindSystem<Input>())
      SetHorizontalAxis(xAxisValue + in->Axis(horizontalAxisName) * horizontalSpeed * DeltaTime());
  }
  Follow();
}

}  // namespace fh
