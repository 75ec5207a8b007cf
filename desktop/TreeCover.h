#pragma once
// The trees of the shown scene as a sound's straight path meets them: each tree ("pine@forest",
// art::IsTreeModel) the ellipsoid inside its visual's box, as the hunt's cover is judged
// (platform/SightLine), kept in a grid on the ground so that a path is tested only against the
// trees near it. A tree that is switched off, or has given way to the view (ClearView's
// see-through, the rule the health bars follow), lets the sound through as it lets the eye: the
// trees the hunt fades between the camera and the wolf never muffle the wolf's own sounds.
#include <cstdint>
#include <vector>

#include "platform/Math.h"

namespace fh {

class Engine;
class MeshVisual;

class TreeCover {
 public:
  // Finds the trees again when the engine's list of shown visuals has been made again since the
  // last call (trees are taken to stand still between two makings).
  void Refresh(Engine& engine);

  // How much of the path from `from` to `to` the trees block: 0 in the open air, towards 1 behind
  // a stand of them. Each tree met blocks kTreeBlocks of what is left by the depth the path runs
  // through it (1 through its middle, towards 0 as it grazes its edge).
  float Shade(Vec3 from, Vec3 to);

  std::size_t Trees() const { return trees_.size(); }

  static constexpr float kTreeBlocks = 0.7f;

 private:
  struct Tree {
    Vec3 centre, half;
    const MeshVisual* visual;
  };
  void Build();
  void Visit(int cx, int cz, Vec3 from, Vec3 to, float& open);

  std::vector<Tree> trees_;
  std::uint64_t generation_ = 0;  // of the list of visuals the trees were found in; 0: none yet
  // The grid: square cells of kCell metres from `origin_`, `columns_` by `rows_`; cell c holds
  // the trees whose footprint overlaps it, cellTrees_[cellStart_[c] .. cellStart_[c + 1]).
  Vec2 origin_{0.0f};
  int columns_ = 0, rows_ = 0;
  std::vector<std::uint32_t> cellStart_, cellTrees_;
  // Per tree: the last path it was tested for, so a tree in several cells counts once.
  std::vector<std::uint32_t> testedFor_;
  std::uint32_t path_ = 0;
};

}  // namespace fh
