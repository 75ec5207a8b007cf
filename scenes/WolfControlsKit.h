#pragma once
// The wolf's controls, added to a hunt scene's HUD canvas and wolf: the on-screen movement
// stick (bottom left), the bite button (bottom right) and the wolf's AnimalController with its
// bite trigger and body trigger. Data only.
//
// The stick object "MoveStick" carries the SimpleJoystick (it publishes "Horizontal" /
// "Vertical" and the IsDis flag), the event trigger of the tutorial (its press calls
// TutorialFalse, so on level 1 the trigger's callbacks run for the first touch only; add the
// scene's own callbacks to `trigger`) and TutorialFalse.
#include "platform/Engine.h"
#include "platform/Math.h"

namespace fh {

class AnimalController;
class Button;
class EventTrigger;
class GameObject;
class OrbitCamera;
class SimpleJoystick;
class TutorialFalse;

namespace kit {

struct WolfControls {
  GameObject* stickObject = nullptr;
  SimpleJoystick* stick = nullptr;
  EventTrigger* trigger = nullptr;
  TutorialFalse* tutorialFalse = nullptr;
  Button* biteButton = nullptr;
  AnimalController* controller = nullptr;
  GameObject* biteZone = nullptr;
};

struct WolfControlsOptions {
  OrbitCamera* orbitCamera = nullptr;  // the heading the stick steers by
  Vec2 areaMin{-1.0e6f};               // walkable rectangle (x, z)
  Vec2 areaMax{1.0e6f};
  float biteReach = 1.4f;              // bite trigger's centre ahead of the wolf, world units
  float biteRadius = 0.9f;
  Vec3 bodySize{0.8f, 1.0f, 1.8f};     // the wolf's body trigger (added when it has no collider)
};

WolfControls AddWolfControls(Engine& e, GameObject* hudCanvas, GameObject* wolf, const WolfControlsOptions& options = {});

}  // namespace kit
}  // namespace fh
