#pragma once
// What the 3D front end (gather, cull, pose) hands the back end: one list of draw items, each a
// sort key (the pass it belongs to, the group of draws inside the pass, the mesh) and what it
// draws (an index into one of the frame's pools). Sort() orders the list by key, keeping the
// order items were added in among equal keys, except where a pass and group draw nearest first
// (the plants and the ground cover of the opaque pass: the depth test then turns away what they
// hide before it is shaded); then every run of one key is one draw (instanced groups) or one
// draw per item.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace fh {

// The back end's passes, in drawing order (Renderer3D.h says what each draws).
enum class DrawPass : std::uint8_t { Shadow, Opaque, Sky, Blobs, Translucent, Water, Resolve, kCount };
inline constexpr int kDrawPassCount = static_cast<int>(DrawPass::kCount);

// The draws inside a pass, in drawing order; each group has its program and state.
enum class DrawGroup : std::uint8_t {
  UnitMeshes,   // the unit primitives (slot: BaseMesh), one instanced draw each
  Plants,       // the generated plants and rocks (slot: LandscapeArt mesh), one instanced draw each
  GroundCover,  // grass tufts, then flowers (slot 0, 1), seen from both sides
  Ground,       // a chunk of the ground each (slot 0), one draw per item
  Creatures,    // skinned creatures (slot: kind x level of detail), one instanced draw each
  GivenWay,     // plants and rocks giving way to the view (slot: LandscapeArt mesh), dithered
  Water,        // a water each (slot 0), one draw per item with its own current
  kCount
};
inline constexpr int kDrawGroupCount = static_cast<int>(DrawGroup::kCount);

struct DrawItem {
  std::uint32_t key = 0;
  std::uint32_t ref = 0;  // the index of what it draws in its group's pool
  float depth = 0.0f;     // squared distance from the eye, for the groups drawn nearest first
};

// A run of sorted items of one key.
struct DrawRun {
  DrawPass pass;
  DrawGroup group;
  std::uint32_t slot;
  std::uint32_t first, count;  // in Sorted()
};

class DrawList {
 public:
  // `slots`: one more than the largest slot any group uses.
  void SetSlots(std::uint32_t slots) { slots_ = slots; }
  std::uint32_t Key(DrawPass pass, DrawGroup group, std::uint32_t slot) const {
    return (static_cast<std::uint32_t>(pass) * kDrawGroupCount + static_cast<std::uint32_t>(group)) * slots_ + slot;
  }
  void Clear() { items_.clear(); }
  void Add(DrawPass pass, DrawGroup group, std::uint32_t slot, std::uint32_t ref, float depth = 0.0f) {
    items_.push_back({Key(pass, group, slot), ref, depth});
  }
  std::size_t Size() const { return items_.size(); }

  // Orders the items (see above) and cuts them into runs of one key.
  void Sort();
  std::span<const DrawItem> Sorted() const { return sorted_; }
  std::span<const DrawRun> Runs() const { return runs_; }
  // The runs of one pass, in order.
  std::span<const DrawRun> Runs(DrawPass pass) const;

 private:
  std::uint32_t slots_ = 1;
  std::vector<DrawItem> items_, sorted_;
  std::vector<std::uint32_t> counts_;  // by key, then where each key's items start
  std::vector<DrawRun> runs_;
  std::uint32_t passRuns_[kDrawPassCount + 1] = {};  // where each pass's runs start in runs_
};

}  // namespace fh
