/*
 * Moves the object towards Target at constant speed and lets it wait nearby. The distance measured
 * at the end of one tick sets isDis, which decides whether the next tick moves.
 */
#include "hunt/FollowScript.h"

#include "platform/GameObject.h"

namespace fh {
namespace {
constexpr float kSpeed = 1.0f;          // units per second
constexpr float kStopDistance = 3.0f;   // waits while the target is closer than this
}  // namespace

void FollowScript::Describe(ClassInfo<FollowScript>& c) {
  FH_FIELDS(c, FollowScript, Target, isDis, Dis);
}

void FollowScript::FirstRun() { isDis = true; }

void FollowScript::Tick() {
  if (!Target) return;
  GameObject& o = Object();
  const Vec3 target = Target->Position();
  if (isDis) {
    const Vec3 to = target - o.Position();
    const float d = glm::length(to);
    const float step = DeltaTime() * kSpeed;
    // A step that would reach or pass the target lands on it, which also keeps a distance of 0 out
    // of the division.
    o.SetPosition(d <= step ? target : o.Position() + to * (step / d));
  }
  Dis = glm::length(target - o.Position());
  isDis = Dis >= kStopDistance;
}

}  // namespace fh
