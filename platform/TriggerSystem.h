#pragma once
// The frame's trigger step: finds the overlapping pairs among the enabled colliders of objects
// active in the scene, compares them with last frame's contacts, and hands out the changes as
// Behaviour::TriggerEntered / TriggerExited to the running behaviours of BOTH objects.
//
// Every pair is gathered before any behaviour hears of it, so a handler that switches colliders
// off, hides or destroys objects changes nothing about this step's events; its changes show on
// the next step. Within a step, exits are handed out before enters, each in a fixed order (the
// order the colliders were added), so a seeded session replays exactly.
//
// Contacts end with exit events when a collider is switched off or its object hidden; they end
// silently when a collider (or its object) is destroyed, and a scene load drops them all.
//
// Broad phase: a uniform grid over the ground plane (x, z) with cells of `cellSize` world units,
// kept from step to step: a collider is listed in the cells its bounds cover and moves between
// them only when its volume changes. Most colliders of a step sit where they sat the step before,
// so a step re-tests only the pairs with a collider that changed (moved, resized, switched, shown
// or hidden); contacts between two unchanged colliders carry over as they were. A pair is tested
// in one cell only: the one holding the low corner of the two bounds' overlap. Colliders spanning
// more than kMaxCellsPerCollider cells are tested against everything instead.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/Collider.h"
#include "platform/FrameSystem.h"

namespace fh {

class TriggerSystem : public FrameSystem {
 public:
  static constexpr FramePhase kPhase = FramePhase::Contacts;
  static constexpr int kMaxCellsPerCollider = 64;

  // Edge of a broad-phase cell in world units: about the size of the common collider (an animal
  // is 1-3 units long). Larger cells test more pairs; smaller ones list colliders in more cells.
  float cellSize = 4.0f;

  void Step(Engine& engine) override;
  void SceneUnloaded(Engine& engine) override;

  std::size_t ContactCount() const { return contacts_.size(); }
  // Whether the two colliders were in contact at the end of the last step.
  bool AreTouching(const Collider& a, const Collider& b) const;

  // Kept up to date by the colliders themselves (on attach and in their destructor).
  void Add(Collider& collider);
  void Remove(Collider& collider);

 private:
  // A collider's world volume as last measured, kept until the world values of its object
  // (GameObject::WorldVersion) or its own centre, size or radius change.
  struct KeptVolume : WorldVolume {
    bool valid = false;
    bool sphere = false;
    std::uint32_t version = 0;
    Vec3 localCenter{0.0f};
    Vec3 localSize{0.0f};  // box: size; sphere: x is the radius
  };
  // Parallel to colliders_: what the last step knew of each collider.
  struct Slot {
    KeptVolume volume;
    const GameObject* object = nullptr;
    std::uint32_t serial = 0;
    bool candidate = false;  // enabled, on an object active in the scene: listed in the grid
    bool trigger = false;
    bool oversize = false;   // listed in oversize_ instead of cells
    bool changed = false;    // during a step: its pairs are tested again
    std::int32_t cells[4] = {0, -1, 0, -1};  // x0, x1, z0, z1
  };
  struct Contact {
    std::uint64_t key;  // low serial << 32 | high serial
    Collider* a;        // the collider with the lower serial
    Collider* b;
    bool operator<(const Contact& o) const { return key < o.key; }
  };
  struct Event {
    Collider* a;
    Collider* b;
    bool enter;
  };

  void Refresh();
  void FindPairs();
  void CellRange(const Bounds& bounds, std::int32_t range[4]) const;
  void List(std::uint32_t slot, const std::int32_t range[4]);
  void Unlist(std::uint32_t slot);
  void Relabel(std::uint32_t from, std::uint32_t to);
  std::vector<std::uint32_t>& Cell(std::int32_t x, std::int32_t z);
  void TestPair(std::uint32_t i, std::uint32_t j);
  static bool Touching(const KeptVolume& a, const KeptVolume& b);
  static void Measure(KeptVolume& v, const GameObject& o, bool sphere, const Vec3& localCenter, const Vec3& localSize);
  static void Deliver(Collider& self, Collider& other, bool enter);

  std::vector<Collider*> colliders_;
  std::vector<Slot> slots_;  // parallel to colliders_
  std::uint32_t nextSerial_ = 0;

  // The grid: cell (x, z) -> the slots listed there. Cells stay once made (a warm grid allocates
  // nothing); a collider's own range says which it is in.
  std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> cells_;
  std::vector<std::uint32_t> oversize_;
  std::vector<std::uint32_t> changed_;  // slots that changed this step

  std::vector<Contact> found_;
  std::vector<Contact> contacts_;  // sorted by key
  std::vector<Event> events_;
  bool dispatching_ = false;
};

}  // namespace fh
