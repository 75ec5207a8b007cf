#pragma once
// Solid bodies: things that walk (the wolf, the animals) as upright capsules (a circle of
// `radius` swept `reach` ahead of and behind the object along its forward axis, on the ground
// plane) that pass neither through the scene's obstacles nor through each other (two bodies
// meet as the circles round their centres). After everything moved in a frame
// (ticks, pointer handlers) and before the contacts are gathered, every overlap is undone by
// moving the bodies apart on the ground plane (x, z), so contacts and cameras see where the
// bodies really stand.
//
// Obstacles are the enabled solid colliders (isTrigger false) on objects active in the scene,
// gathered once after a scene load (the first step that finds bodies; Refresh() to gather
// again): a box stands as the circle around its footprint between its bottom and top, a sphere
// as itself. A body meets an obstacle only where their heights overlap, so a tree's crown high
// above does not stop a wolf that passes under it.
//
// Two bodies that overlap are moved apart along the line between them, each by the other's share
// of their two weights: the heavier one gives way less.
// A body's feet are kept on the ground the Navigation knows (ClampToGround), when it knows one.
//
// The same obstacles serve a camera that must not enter them (SweepObstacles).
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/FrameSystem.h"
#include "platform/Math.h"

namespace fh {

class SolidBody : public Component {
  FH_COMPONENT(SolidBody)
 public:
  SolidBody() = default;
  explicit SolidBody(float r, float h = 1.5f, float w = 1.0f, float along = 0.0f)
      : radius(r), height(h), weight(w), reach(along) {}
  SolidBody(const SolidBody& other)
      : Component(other), radius(other.radius), height(other.height), weight(other.weight), reach(other.reach) {}
  ~SolidBody() override;

  float radius = 0.5f;   // world units on (x, z)
  float height = 1.5f;   // from the object's position (its feet) up
  float weight = 1.0f;
  float reach = 0.0f;    // world units the capsule runs ahead of and behind the object

 protected:
  void Attached() override;

 private:
  friend class SolidBodies;
  std::uint32_t slot_ = UINT32_MAX;
};

class SolidBodies : public FrameSystem {
 public:
  static constexpr FramePhase kPhase = FramePhase::Bodies;
  explicit SolidBodies(Engine& engine) : engine_(&engine) {}

  void Step(Engine& engine) override;
  void SceneUnloaded(Engine& engine) override;

  // Gathers the obstacles again (a scene that adds or moves obstacles after it was built).
  void Refresh();
  std::size_t ObstacleCount() const { return obstacles_.size(); }

  // The first point of the segment from `from` to `to` that comes within `margin` of an
  // obstacle, as a fraction 0..1 of the way; 1 when the way is clear. A start already inside
  // an obstacle is not a hit (the segment is leaving it).
  float SweepObstacles(const Vec3& from, const Vec3& to, float margin) const;

  // Kept up to date by the bodies themselves (on attach and in their destructor).
  void Add(SolidBody& body);
  void Remove(SolidBody& body);

 private:
  struct Obstacle {
    Vec3 center{0.0f};  // a sphere's centre; a cylinder's footprint centre (y unused)
    float radius = 0.0f;
    float bottom = 0.0f, top = 0.0f;  // a cylinder's height range
    bool sphere = false;
  };
  void Gather();
  // The horizontal radius of `o` between heights y0 and y1 (0: they do not meet).
  static float RadiusBetween(const Obstacle& o, float y0, float y1);
  void PushOutOfObstacles(SolidBody& body);
  void PushApart();
  // The obstacles near (x, z): indexes into obstacles_, from a grid of kCell-wide cells.
  template <class F>
  void ForObstaclesNear(float x, float z, float reach, F&& f) const;

  static constexpr float kCell = 8.0f;
  static constexpr float kInverseCell = 1.0f / kCell;
  Engine* engine_;
  std::vector<SolidBody*> bodies_;
  std::vector<Obstacle> obstacles_;
  // Grid: cell -> obstacle indexes. Sorted by cell key for a binary search.
  std::vector<std::pair<std::uint64_t, std::uint32_t>> cells_;
  bool gathered_ = false;
  std::vector<std::uint32_t> order_;  // bodies sorted by x for the pair sweep
};

}  // namespace fh
