#include "platform/NavAgent.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Navigation.h"

namespace fh {
namespace {

float FlatDistance(const Vec3& a, const Vec3& b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

constexpr float kRadiansToDegrees = 57.2957795f;

// Whether the goal moved farther than kRepathDistance. Called every frame by many agents whose
// goal barely moves, so the root is only taken past the square of the distance (the square is
// exact and the root correctly rounded: below it the distance cannot exceed kRepathDistance).
bool MovedFar(const Vec3& a, const Vec3& b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  const float d2 = dx * dx + dz * dz;
  return d2 > NavAgent::kRepathDistance * NavAgent::kRepathDistance && std::sqrt(d2) > NavAgent::kRepathDistance;
}

}  // namespace

void NavAgent::Describe(ClassInfo<NavAgent>& c) {
  FH_FIELDS(c, NavAgent, speed, angularSpeed, stoppingDistance, updateRotation);
}

void NavAgent::SetDestination(const Vec3& target) {
  destination_ = target;
  if (!hasDestination_ || MovedFar(target, pathTarget_)) {
    hasDestination_ = true;
    repath_ = true;
    arrived_ = false;
    return;
  }
  // A small move of the goal shifts the end of the path instead of finding a new one.
  if (!corners_.empty()) {
    corners_.back().x = target.x;
    corners_.back().z = target.z;
    if (corner_ >= corners_.size()) corner_ = corners_.size() - 1;
    arrived_ = false;
  }
}

void NavAgent::ResetPath() {
  hasDestination_ = false;
  repath_ = false;
  arrived_ = true;
  corners_.clear();
  corner_ = 0;
}

void NavAgent::Repath() {
  repath_ = false;
  pathTarget_ = destination_;
  corner_ = 0;
  arrived_ = false;
  Navigation& nav = GetEngine().System<Navigation>();
  // No walkable ground near either end: there is no way there, so the agent stands.
  if (!nav.FindPath(Object().Position(), destination_, corners_)) {
    corners_.clear();
    arrived_ = true;
  }
}

void NavAgent::Tick() {
  if (!hasDestination_) return;
  const float dt = DeltaTime();
  if (dt <= 0.0f) return;
  Navigation& nav = GetEngine().System<Navigation>();
  nav.EnsureBuilt();
  if (generation_ != nav.Generation()) {
    generation_ = nav.Generation();
    polygon_ = 0;
    repath_ = true;
  }
  if (repath_) Repath();
  if (arrived_) return;

  GameObject& o = Object();
  const Vec3 start = o.Position();
  Vec3 pos = start;
  Vec3 heading{0.0f};
  float step = speed * dt;
  while (corner_ < corners_.size()) {
    const bool last = corner_ + 1 == corners_.size();
    const float stopAt = last ? stoppingDistance : 0.0f;
    Vec3 d = corners_[corner_] - pos;
    d.y = 0.0f;
    const float dist = std::sqrt(d.x * d.x + d.z * d.z);
    if (dist <= stopAt + 1e-4f) {
      if (last) {
        arrived_ = true;
        break;
      }
      ++corner_;
      continue;
    }
    if (step <= 0.0f) break;
    heading = d / dist;
    const float go = std::min(step, dist - stopAt);
    pos += heading * go;
    step -= go;
  }
  if (corner_ >= corners_.size()) arrived_ = true;
  // A path cut short at kMaxCorners: walk the next part from where this one ended.
  if (arrived_ && corners_.size() == static_cast<std::size_t>(Navigation::kMaxCorners) &&
      FlatDistance(pos, pathTarget_) > stoppingDistance + kRepathDistance) {
    arrived_ = false;
    repath_ = true;
  }

  const Vec3 next = nav.MoveAlongSurface(polygon_, start, pos);
  o.SetPosition(next);
  if (updateRotation && (heading.x != 0.0f || heading.z != 0.0f)) TurnToward(heading, dt);
}

void NavAgent::TurnToward(const Vec3& direction, float dt) {
  GameObject& o = Object();
  const Vec3 f = o.Forward();
  const float now = std::atan2(f.x, f.z) * kRadiansToDegrees;
  const float want = std::atan2(direction.x, direction.z) * kRadiansToDegrees;
  float delta = std::fmod(want - now + 540.0f, 360.0f) - 180.0f;
  const float most = angularSpeed * dt;
  delta = std::clamp(delta, -most, most);
  o.SetRotation(AngleAxis(now + delta, kUp));
}

}  // namespace fh
