/*
 * Turns the input axes into the object's rotation and position each frame; the rotation is rebuilt
 * from the accumulated X and Y rather than added to, and it is set before the flight so that the
 * movement follows this frame's heading.
 */
#include "hunt/CameraMove.h"

#include "platform/GameObject.h"
#include "platform/Input.h"

namespace fh {

void CameraMove::Describe(ClassInfo<CameraMove>& c) {
  FH_FIELDS(c, CameraMove, rSpeed, mSpeed, X, Y);
}

void CameraMove::Tick() {
  const Input& in = GetEngine().System<Input>();
  X += in.Axis("Mouse X") * rSpeed;
  Y += in.Axis("Mouse Y") * rSpeed;
  GameObject& o = Object();
  // The pitch is applied in the frame turned by the yaw.
  o.SetLocalRotation(AngleAxis(X, kUp));
  o.SetLocalRotation(o.LocalRotation() * AngleAxis(Y, Vec3{-1.0f, 0.0f, 0.0f}));
  o.SetPosition(o.Position() + o.Forward() * mSpeed * in.Axis("Vertical") * DeltaTime());
  o.SetPosition(o.Position() + o.Right() * mSpeed * in.Axis("Horizontal") * DeltaTime());
}

}  // namespace fh
