#pragma once
// Volumes for trigger contacts (and obstacles for the navigation mesh): a box or a sphere on an
// object, placed by the object's transform. The TriggerSystem pairs the enabled colliders of
// objects active in the scene each frame; a pair in which at least one collider is a trigger
// reports enter and exit to the behaviours of both objects (Behaviour::TriggerEntered/Exited).
// Two solid colliders never report: nothing here pushes solids apart.
//
// Switching a collider off (SetEnabled(false)) or hiding its object ends its contacts with exit
// events on the next contact step; destroying it ends them silently.
#include <cstdint>

#include "platform/Component.h"
#include "platform/Math.h"

namespace fh {

// An axis-aligned box in world units.
struct Bounds {
  Vec3 min{0.0f};
  Vec3 max{0.0f};
  bool Overlaps(const Bounds& o) const {
    return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
           max.z >= o.min.z;
  }
};

enum class ColliderShape { Box, Sphere };

// A collider's volume placed in the world: its centre, its axes and half extents (a box; a
// sphere has the world axes and its radius in half.x) and its world-aligned bounds.
struct WorldVolume {
  Vec3 center{0.0f};
  glm::mat3 axes{1.0f};
  Vec3 half{0.0f};
  Bounds bounds;
};
// The volume of `localSize` (box: full extents; sphere: x is the radius) at `localCenter`,
// under an object's world pose.
WorldVolume PlaceVolume(const Vec3& position, const Quat& rotation, const Vec3& scale, bool sphere,
                        const Vec3& localCenter, const Vec3& localSize);

class Collider : public Component {
 public:
  Collider() = default;
  Collider(const Collider& other);
  ~Collider() override;

  virtual ColliderShape Shape() const = 0;

  // Offset of the volume's centre from the object, in the object's local units.
  Vec3 center{0.0f};
  // A trigger reports contacts; a solid collider only reports against triggers.
  bool isTrigger = true;
  // The navigation mesh keeps agents out of this volume's footprint (trees, rocks, walls).
  bool navObstacle = false;

  // The volume's world centre and its world-aligned bounds this moment.
  Vec3 WorldCenter() const;
  virtual Bounds WorldBounds() const = 0;

 protected:
  Collider(Vec3 c, bool trigger) : center(c), isTrigger(trigger) {}
  void Attached() override;

 private:
  friend class TriggerSystem;
  std::uint32_t slot_ = UINT32_MAX;  // index in the TriggerSystem's list; UINT32_MAX: none
};

// A box of `size` (full extents, local units) turned and scaled with its object.
class BoxCollider : public Collider {
  FH_COMPONENT(BoxCollider)
 public:
  BoxCollider() = default;
  explicit BoxCollider(Vec3 sz, Vec3 c = Vec3{0.0f}, bool trigger = true) : Collider(c, trigger), size(sz) {}
  ColliderShape Shape() const override { return ColliderShape::Box; }
  Bounds WorldBounds() const override;

  Vec3 size{1.0f};
};

// A ball of `radius` (local units, scaled by the object's largest scale axis).
class SphereCollider : public Collider {
  FH_COMPONENT(SphereCollider)
 public:
  SphereCollider() = default;
  explicit SphereCollider(float r, Vec3 c = Vec3{0.0f}, bool trigger = true) : Collider(c, trigger), radius(r) {}
  ColliderShape Shape() const override { return ColliderShape::Sphere; }
  Bounds WorldBounds() const override;
  float WorldRadius() const;

  float radius = 0.5f;
};

}  // namespace fh
