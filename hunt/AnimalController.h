#pragma once
// The wolf's locomotion: a behaviour on the wolf object.
//
// Steering: every frame it reads the two axes of its movement stick through
// VirtualAxisRegistry::GetAxis (which brings the device axes, so a gamepad steers too) and
// moves the wolf relative to the orbit camera's heading: pushing the stick up walks away from
// the camera. The wolf walks below `RunThreshold` of the stick's range and runs at or above
// it, turns toward its direction of travel at most `TurnSpeed` degrees per second, stays inside
// the hunt area (`AreaMin`..`AreaMax` on x/z) and stands on `GroundHeight` when one is given.
//
// Turning round: a push back toward the camera (within 60 degrees of straight down) turns the
// wolf round to walk that way, and the heading that push is read by is held from the moment it
// came until the push leaves that cone, so the camera swinging round behind the wolf (the orbit
// camera's turn-round) does not turn the way it goes with it. HeadingDegrees gives the held one.
//
// Keys steer through the same stick: while "W"/"A"/"S"/"D" or the arrow keys (the device axes
// "Horizontal"/"Vertical") are held and no finger holds the stick, the controller presses the
// stick at its rest point and drags it toward the keys' direction every frame, so the stick's
// flags (IsDis, the daily quests' distance points) behave exactly as with a finger; releasing
// the keys lifts it. While the stick cannot be touched (hidden with the hunt's controls, or
// covered by the objective, pause, complete or fail dialog) neither keys nor stick move the
// wolf, and Space does not bite.
//
// Biting: Bite (the bite button, or "Space") shows `BiteZone`, a "Player"-tagged trigger in
// front of the wolf, for `BiteTime` seconds. Showing it makes a fresh contact with whatever
// animal stands there; the animal counts one bite per contact. The aim forgives: the nearest
// live animal within `BiteRange` and `BiteCone` degrees either side of the wolf's forward is
// the one bitten (the wolf turns to it and the trigger is put on it), and the wolf lunges
// `LungeDistance` toward it over the bite (solid bodies stop the lunge at the animal's side). A bite while the last one is
// still on, or within `BiteCooldown` of its start, is ignored. The wolf's body carries its own
// "Player"-tagged trigger, so running into an animal also bites it (ClosingIn tells the animal
// whether the wolf is walking at it). A bite sets the "Biting" flag of the wolf's Animator, when
// it has one, for `BiteClipSeconds`: the front end draws the bite's clip from it.
#include <cstdint>
#include <functional>

#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace fh {

class Animator;
class EnemyScript;
class Input;
class OrbitCamera;
class SoundSource;
class SimpleJoystick;

class AnimalController : public Behaviour {
  FH_BEHAVIOUR(AnimalController)
 public:
  static void Describe(ClassInfo<AnimalController>& c);

  SimpleJoystick* MoveStick = nullptr;  // scene: the on-screen stick that steers the wolf
  OrbitCamera* OrbitCam = nullptr;      // scene: the heading; without it, CameraObject's yaw
  GameObject* CameraObject = nullptr;   // scene, optional; without both, world +Z is "up"
  GameObject* BiteZone = nullptr;       // scene: hidden child with the bite trigger

  float WalkSpeed = 3.5f;      // world units per second
  float RunSpeed = 8.0f;       // world units per second
  float RunThreshold = 0.7f;   // stick push (0..1) from which the wolf runs
  float DeadZone = 0.05f;      // stick push below which the wolf stands
  float TurnSpeed = 540.0f;    // degrees per second
  float KeyPush = 1.0f;        // how far (0..1 of the range) the keys push the stick
  float BiteTime = 0.12f;      // seconds the bite trigger stays on
  float BiteCooldown = 0.3f;   // seconds from one bite to the next
  float BiteRange = 3.0f;      // world units, centre to centre on the ground
  float BiteCone = 70.0f;      // degrees either side of the wolf's forward
  float LungeDistance = 0.6f;  // world units the wolf springs forward in a bite
  float BiteClipSeconds = 0.3f;  // how long the wolf's Animator shows "Biting" after a bite
  SoundSource* BiteSound = nullptr;  // scene, optional
  Vec2 AreaMin{-1.0e6f};       // walkable rectangle on (x, z), world units
  Vec2 AreaMax{1.0e6f};
  // Ground height under (x, z); empty: the wolf keeps its height.
  std::function<float(float x, float z)> GroundHeight;

  // Read by the wolf's animation and the scene inspector.
  bool IsMoving = false;
  bool IsRunning = false;
  int BiteCount = 0;  // bites started this scene

  // The heading the stick steers by, degrees about +Y (0 = +Z): stick up walks the wolf this way.
  // The one held for a push back (see Turning round), else the orbit camera's, else the camera
  // object's, else 0.
  float HeadingDegrees() const;

  // Whether the wolf, in this frame's step, walked or lunged toward `at` (within 60 degrees of
  // straight at it): the animal there is being closed in on, not walking into a wolf that stands.
  bool ClosingIn(const Vec3& at) const;

  // Starts a bite; false when one is still on or cooling down.
  bool Bite();
  void BiteKey() { Bite(); }
  void EndBite();

 protected:
  void Created() override;
  void Tick() override;
  void Deactivated() override;

 private:
  void DriveStickFromKeys(SimpleJoystick* stick, const Input& in);
  // Whether the stick can be touched now: shown and not covered (no dialog over it).
  bool StickUsable(const SimpleJoystick* stick) const;
  SimpleJoystick* LiveStick() const;
  // The animal a bite now would be aimed at, or nullptr.
  EnemyScript* AimedAnimal() const;
  void Lunge();
  // The camera's heading (the orbit camera's, else the camera object's, else 0).
  float CameraHeading() const;
  // Holds or lets go of the heading of a push back (see Turning round).
  void HoldHeadingForPush(const Vec2& push, float amount);

  std::uint64_t stickObject_ = 0;  // id of MoveStick's object, recorded at creation
  bool keyDrag_ = false;     // the keys hold the stick
  Vec2 keyOrigin_{0.0f};     // the stick's rest point on the canvas when the keys took it
  Vec2 keyPoint_{0.0f};      // where the keys last dragged it
  double lastBite_ = -1.0e9;
  bool biting_ = false;
  Vec3 biteRest_{0.0f};      // BiteZone's own local position
  Vec3 lungeDirection_{0.0f};
  float lungeLeft_ = 0.0f;   // world units of the lunge still to go
  Vec3 step_{0.0f};          // how far the wolf's own walking and lunge moved it this frame
  bool headingHeld_ = false;
  float heldHeading_ = 0.0f;
  Animator* animator_ = nullptr;  // the wolf's own, found at creation; may be null
  int bitingFlag_ = -1;
};

}  // namespace fh
