/*
 * Turns one zoom value, 0 to 1, into the orbit rig's distance and pitch: the first run loads it
 * from the store, and later input goes through SetZoom, which clamps, applies and saves it.
 */
#include "hunt/CameraZoom.h"

#include <algorithm>
#include <cmath>

#include "kinds/StoreKeys.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/OrbitCamera.h"
#include "platform/ProgressStore.h"

namespace fh {

void CameraZoom::Describe(ClassInfo<CameraZoom>& c) {
  FH_FIELDS(c, CameraZoom, Orbit, AxisName, ZoomKey, AxisStep, KeyStep, CloseDistance, FarDistance, ClosePitch,
      FarPitch, Zoom);
}

void CameraZoom::FirstRun() {
  const float stored = Store().Get(keys::kCameraZoom);
  // A stored value out of range (an edited save) plays as the nearest zoom.
  Zoom = std::isfinite(stored) ? std::clamp(stored, 0.0f, 1.0f) : 0.0f;
  Apply();
}

void CameraZoom::SetZoom(float zoom) {
  Zoom = std::isfinite(zoom) ? std::clamp(zoom, 0.0f, 1.0f) : Zoom;
  Apply();
  Store().Set(keys::kCameraZoom, Zoom);
}

void CameraZoom::LateTick() {
  const Input* in = GetEngine().FindSystem<Input>();
  if (!in) return;
  float wanted = Zoom + in->Axis(AxisName) * AxisStep;
  // A key press replaces that frame's axis movement. With KeyStep 0.5, presses go 0, 0.5, 1, then
  // back to 0.
  if (in->WentDown(ZoomKey)) wanted = Zoom >= 0.999f ? 0.0f : std::min(1.0f, Zoom + KeyStep);
  wanted = std::clamp(wanted, 0.0f, 1.0f);
  // Compared after the clamp, so pushing against either end writes nothing to the store.
  if (wanted != Zoom) SetZoom(wanted);
}

void CameraZoom::Apply() {
  if (!Orbit) return;
  Orbit->distance = CloseDistance + (FarDistance - CloseDistance) * Zoom;
  Orbit->yAngle = ClosePitch + (FarPitch - ClosePitch) * Zoom;
}

}  // namespace fh
