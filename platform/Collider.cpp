/*
 * Places a collider's local box or sphere in the world and ties the collider to the TriggerSystem
 * from attachment to destruction. Both shapes go through PlaceOn, which reads the object's world
 * pose, and PlaceVolume, which does the arithmetic. Nothing is cached here, so each query
 * recomputes the volume.
 */
#include "platform/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/TriggerSystem.h"

namespace fh {

// slot_ is not copied: the copy starts unregistered and gets an entry of its own in Attached.
Collider::Collider(const Collider& other)
    : Component(other), center(other.center), isTrigger(other.isTrigger), navObstacle(other.navObstacle) {}

Collider::~Collider() {
  if (slot_ == UINT32_MAX || !IsAttached()) return;
  if (auto* system = GetEngine().FindSystem<TriggerSystem>()) system->Remove(*this);
}

void Collider::Attached() { GetEngine().System<TriggerSystem>().Add(*this); }

Vec3 Collider::WorldCenter() const { return Object().TransformPoint(center); }

WorldVolume PlaceVolume(const Vec3& position, const Quat& rotation, const Vec3& scale, bool sphere,
                        const Vec3& localCenter, const Vec3& localSize) {
  WorldVolume v;
  v.center = position + rotation * (scale * localCenter);
  if (sphere) {
    // The sign of a scale must not affect the radius: 0.5 under scale (1, -3, 2) gives 0.5 * 3 =
    // 1.5.
    const Vec3 s = glm::abs(scale);
    const float r = localSize.x * std::max({s.x, s.y, s.z});
    v.half = Vec3{r, 0.0f, 0.0f};
    v.bounds = {v.center - Vec3{r}, v.center + Vec3{r}};
  } else {
    v.axes = glm::mat3_cast(rotation);
    // Half extents stay positive under mirroring: size (2, 1, 1) with scale (1, -4, 1) gives (1,
    // 2, 0.5).
    v.half = glm::abs(localSize * scale) * 0.5f;
    // Each world axis gets the sum of the box's half extents projected onto it.
    const Vec3 extent = glm::abs(v.axes[0]) * v.half.x + glm::abs(v.axes[1]) * v.half.y + glm::abs(v.axes[2]) * v.half.z;
    v.bounds = {v.center - extent, v.center + extent};
  }
  return v;
}

namespace {

WorldVolume PlaceOn(const Collider& c, bool sphere, const Vec3& localSize) {
  Vec3 p, s;
  Quat q;
  c.Object().WorldPose(p, q, s);
  return PlaceVolume(p, q, s, sphere, c.center, localSize);
}

}  // namespace

Bounds BoxCollider::WorldBounds() const { return PlaceOn(*this, false, size).bounds; }

float SphereCollider::WorldRadius() const { return PlaceOn(*this, true, Vec3{radius, 0.0f, 0.0f}).half.x; }

Bounds SphereCollider::WorldBounds() const { return PlaceOn(*this, true, Vec3{radius, 0.0f, 0.0f}).bounds; }

}  // namespace fh
