#pragma once
// A navigation agent: walks its object over the scene's walkable ground (Navigation) to the
// destination it was given, at `speed`, turning toward where it walks at `angularSpeed`, and
// stops within `stoppingDistance` of it. Distances to the destination are horizontal (x, z):
// a destination above or below the ground means the ground point under it.
//
// SetDestination is cheap enough to call every frame: a new path is asked for only when the
// destination moved more than kRepathDistance from the one the current path leads to; smaller
// moves shift the path's end. Movement happens in the agent's tick; a switched-off agent, or
// one on a hidden object, stands still and keeps its destination.
#include <cstdint>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace fh {

class NavAgent : public Behaviour {
  FH_BEHAVIOUR(NavAgent)
 public:
  static constexpr float kRepathDistance = 0.5f;
  static void Describe(ClassInfo<NavAgent>& c);

  NavAgent() = default;
  explicit NavAgent(float unitsPerSecond, float degreesPerSecond = 360.0f) : speed(unitsPerSecond), angularSpeed(degreesPerSecond) {}

  float speed = 3.5f;              // world units per second
  float angularSpeed = 360.0f;     // degrees per second
  float stoppingDistance = 0.1f;   // world units
  bool updateRotation = true;      // turn the object toward where it walks

  void SetDestination(const Vec3& target);
  Vec3 Destination() const { return destination_; }
  bool HasDestination() const { return hasDestination_; }
  // Drops the destination; the agent stands where it is.
  void ResetPath();
  // True while it has somewhere to go and has not arrived.
  bool IsMoving() const { return hasDestination_ && !arrived_; }

 protected:
  void Tick() override;

 private:
  void Repath();
  void TurnToward(const Vec3& direction, float dt);

  Vec3 destination_{0.0f};
  Vec3 pathTarget_{0.0f};        // the destination the current path was found for
  bool hasDestination_ = false;
  bool repath_ = false;
  bool arrived_ = true;
  std::vector<Vec3> corners_;
  std::size_t corner_ = 0;
  std::uint32_t polygon_ = 0;    // the mesh polygon under the agent (0: unknown)
  std::uint32_t generation_ = 0; // the mesh build polygon_ belongs to
};

}  // namespace fh
