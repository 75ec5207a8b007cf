#include "platform/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/TriggerSystem.h"

namespace fh {

Collider::Collider(const Collider& other)
    : Component(other), center(other.center), isTrigger(other.isTrigger), navObstacle(other.navObstacle) {}

Collider::~Collider() {
  if (slot_ == UINT32_MAX || !IsAttached()) return;
  if (auto* system = GetEngine().FindSystem<TriggerSystem>()) system->Remove(*this);
}

void Collider::Attached() { GetEngine().System<TriggerSystem>().Add(*this); }

Vec3 Collider::WorldCenter() const { return Object().TransformPoint(center); }

Bounds BoxCollider::WorldBounds() const {
  Vec3 p, s;
  Quat q;
  Object().WorldPose(p, q, s);
  const Vec3 half = glm::abs(size * s) * 0.5f;
  const Vec3 c = p + q * (s * center);
  const glm::mat3 m = glm::mat3_cast(q);
  // Each world axis gets the sum of the box's half extents projected onto it.
  const Vec3 extent = glm::abs(m[0]) * half.x + glm::abs(m[1]) * half.y + glm::abs(m[2]) * half.z;
  return {c - extent, c + extent};
}

float SphereCollider::WorldRadius() const {
  const Vec3 s = glm::abs(Object().LossyScale());
  return radius * std::max({s.x, s.y, s.z});
}

Bounds SphereCollider::WorldBounds() const {
  const Vec3 c = WorldCenter();
  const float r = WorldRadius();
  return {c - Vec3{r}, c + Vec3{r}};
}

}  // namespace fh
