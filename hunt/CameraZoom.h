#pragma once
// The player's zoom of the hunt's camera, from close behind the wolf (0) to a high overview (1),
// kept in the store ("CameraZoom") so the next hunt opens where the player left it. The named
// axis ("Camera Zoom": the front end's mouse wheel and two-finger pinch, + out) moves it by
// `AxisStep` per unit; the key (`ZoomKey`) steps it out by `KeyStep`, and from the overview back
// to close. The rig (`Orbit`) gets the distance and pitch of the zoom whenever it changes, so a
// pad's pitch in between still holds until the next zoom.
#include <string>

#include "platform/Behaviour.h"

namespace fh {

class OrbitCamera;

class CameraZoom : public Behaviour {
  FH_BEHAVIOUR(CameraZoom)
 public:
  static void Describe(ClassInfo<CameraZoom>& c);

  OrbitCamera* Orbit = nullptr;     // scene
  std::string AxisName = "Camera Zoom";
  std::string ZoomKey = "V";
  float AxisStep = 0.2f;            // zoom per unit of the axis (a notch of the wheel)
  float KeyStep = 0.5f;             // zoom per press of the key
  float CloseDistance = 9.0f;       // world units, at zoom 0
  float FarDistance = 24.0f;        // at zoom 1
  float ClosePitch = 22.0f;         // degrees, at zoom 0
  float FarPitch = 45.0f;           // at zoom 1
  float Zoom = 0.0f;                // 0..1

  // Sets the zoom (kept within 0..1), places the rig for it and keeps it in the store.
  void SetZoom(float zoom);

 protected:
  void FirstRun() override;
  void LateTick() override;

 private:
  void Apply();
};

}  // namespace fh
