/*
 * Shown tree models become ellipsoids sorted into a grid on the ground, and a path is judged by
 * walking the cells it crosses and multiplying together what each tree met lets through. Refresh
 * collects the trees and has Build lay out the grid; Shade cuts the path to that grid and calls
 * Visit cell by cell. The trees keep bare pointers to their visuals, so Refresh has to run before
 * Shade once the engine's list has changed. Shade also stamps the trees it tests, so it is not a
 * read-only query.
 */
#include "desktop/TreeCover.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "art/LandscapeArt.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/MeshVisual.h"
#include "platform/SightLine.h"

namespace fh {

namespace {
// A cell holds a few trees of a hunt's forest; a path heard (up to 90 m) crosses a dozen cells.
constexpr float kCell = 8.0f;
// Past this see-through the tree has given way to the view (as the health bars take it).
constexpr float kGivenWay = 0.5f;
}  // namespace

// The list is fetched before its generation is read, so the number kept belongs to the list in
// hand even if fetching it made it anew.
void TreeCover::Refresh(Engine& engine) {
  const auto shown = engine.Visuals().Shown();
  if (engine.Visuals().Generation() == generation_) return;
  generation_ = engine.Visuals().Generation();
  trees_.clear();
  for (const VisualRegistry::Entry& e : shown) {
    const MeshVisual* v = e.visual;
    if (v->shape != Shape::Model || !art::IsTreeModel(v->model)) continue;
    // The floor keeps each half extent above zero, so a flat model still has a footprint.
    trees_.push_back({e.object->Position(), glm::max(v->size * e.object->LossyScale() * 0.5f, Vec3{1e-3f}), v});
  }
  Build();
}

void TreeCover::Build() {
  // Shade raises path_ before using it, so its first stamp is 1 and no tree starts as tested.
  testedFor_.assign(trees_.size(), 0);
  path_ = 0;
  columns_ = rows_ = 0;
  cellStart_.assign(1, 0);
  cellTrees_.clear();
  if (trees_.empty()) return;
  Vec2 lo{std::numeric_limits<float>::max()}, hi{std::numeric_limits<float>::lowest()};
  for (const Tree& t : trees_) {
    lo = glm::min(lo, Vec2(t.centre.x - t.half.x, t.centre.z - t.half.z));
    hi = glm::max(hi, Vec2(t.centre.x + t.half.x, t.centre.z + t.half.z));
  }
  origin_ = lo;
  // The extra cell takes in the far edge: 20 m give 2 + 1 = 3 columns, and exactly 16 m also give
  // 3, as the edge itself falls in cell 2.
  columns_ = static_cast<int>((hi.x - lo.x) / kCell) + 1;
  rows_ = static_cast<int>((hi.y - lo.y) / kCell) + 1;
  // Each tree into every cell its footprint overlaps: counted, then placed.
  auto footprint = [&](const Tree& t, int& x0, int& z0, int& x1, int& z1) {
    x0 = static_cast<int>((t.centre.x - t.half.x - origin_.x) / kCell);
    x1 = std::min(columns_ - 1, static_cast<int>((t.centre.x + t.half.x - origin_.x) / kCell));
    z0 = static_cast<int>((t.centre.z - t.half.z - origin_.y) / kCell);
    z1 = std::min(rows_ - 1, static_cast<int>((t.centre.z + t.half.z - origin_.y) / kCell));
  };
  std::vector<std::uint32_t> counts(static_cast<std::size_t>(columns_ * rows_) + 1, 0);
  for (const Tree& t : trees_) {
    int x0, z0, x1, z1;
    footprint(t, x0, z0, x1, z1);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) ++counts[static_cast<std::size_t>(z * columns_ + x)];
  }
  cellStart_.assign(counts.size(), 0);
  // A running sum: counts 2, 0, 3 give starts 0, 2, 2, 5, the last being the end of the last cell.
  for (std::size_t c = 1; c < counts.size(); ++c) cellStart_[c] = cellStart_[c - 1] + counts[c - 1];
  cellTrees_.assign(cellStart_.back(), 0);
  std::vector<std::uint32_t> filled(cellStart_.begin(), cellStart_.end() - 1);
  for (std::size_t i = 0; i < trees_.size(); ++i) {
    int x0, z0, x1, z1;
    footprint(trees_[i], x0, z0, x1, z1);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) cellTrees_[filled[static_cast<std::size_t>(z * columns_ + x)]++] = static_cast<std::uint32_t>(i);
  }
}

void TreeCover::Visit(int cx, int cz, Vec3 from, Vec3 to, float& open) {
  if (cx < 0 || cz < 0 || cx >= columns_ || cz >= rows_) return;
  const auto cell = static_cast<std::size_t>(cz * columns_ + cx);
  for (std::uint32_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
    const std::uint32_t i = cellTrees_[k];
    if (testedFor_[i] == path_) continue;
    testedFor_[i] = path_;
    const Tree& t = trees_[i];
    // Read for each path, so a tree switched off or faded since Refresh already lets the sound
    // through.
    if (!t.visual->Enabled() || t.visual->seeThrough >= kGivenWay) continue;
    const float nearest = SightLineNearest(from, to, t.centre, t.half);
    // Through the middle (nearest 0) 0.3 of the sound is left, at 0.75 it is 1 - 0.7 * 0.5 = 0.65.
    // Two trees met in the middle leave 0.09, in whichever order they come.
    if (nearest < 1.0f) open *= 1.0f - kTreeBlocks * std::sqrt(1.0f - nearest);
  }
}

float TreeCover::Shade(Vec3 from, Vec3 to) {
  if (trees_.empty()) return 0.0f;
  if (++path_ == 0) {  // the counter wrapped: every tree untested again
    std::fill(testedFor_.begin(), testedFor_.end(), 0);
    path_ = 1;
  }
  // The path's shadow on the ground in cells, cut to the grid (no tree stands outside it).
  Vec2 a = (Vec2(from.x, from.z) - origin_) / kCell, b = (Vec2(to.x, to.z) - origin_) / kCell;
  if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) return 0.0f;
  float t0 = 0.0f, t1 = 1.0f;
  const Vec2 whole = b - a;
  // Each call trims the path against one side of the grid. From a.x = -2 with whole.x = 4, the
  // left side gives r = -2 / -4 = 0.5, so the path enters halfway along. False means nothing is
  // left inside.
  auto keep = [&](float p, float q) {  // the part where p * t <= q
    if (p == 0.0f) return q >= 0.0f;
    const float r = q / p;
    if (p < 0.0f) t0 = std::max(t0, r);
    else t1 = std::min(t1, r);
    return t0 <= t1;
  };
  if (!keep(-whole.x, a.x) || !keep(whole.x, static_cast<float>(columns_) - a.x) || !keep(-whole.y, a.y) ||
      !keep(whole.y, static_cast<float>(rows_) - a.y))
    return 0.0f;
  // The far end goes first, because it is measured from the uncut a.
  b = a + whole * t1;
  a = a + whole * t0;
  // The cells it crosses, in order (a walk from cell to cell).
  int x = std::clamp(static_cast<int>(std::floor(a.x)), 0, columns_ - 1);
  int z = std::clamp(static_cast<int>(std::floor(a.y)), 0, rows_ - 1);
  const int endX = std::clamp(static_cast<int>(std::floor(b.x)), 0, columns_ - 1);
  const int endZ = std::clamp(static_cast<int>(std::floor(b.y)), 0, rows_ - 1);
  const Vec2 d = b - a;
  const int stepX = d.x > 0.0f ? 1 : -1, stepZ = d.y > 0.0f ? 1 : -1;
  constexpr float kNever = std::numeric_limits<float>::infinity();
  const float deltaX = d.x != 0.0f ? 1.0f / std::abs(d.x) : kNever;
  const float deltaZ = d.y != 0.0f ? 1.0f / std::abs(d.y) : kNever;
  // nextX and nextZ are shares of the cut path at which the next cell border is met: a.x = 0.5
  // with d.x = 4 gives 0.5 * 0.25 = 0.125.
  float nextX = d.x != 0.0f ? (stepX > 0 ? static_cast<float>(x + 1) - a.x : a.x - static_cast<float>(x)) * deltaX : kNever;
  float nextZ = d.y != 0.0f ? (stepZ > 0 ? static_cast<float>(z + 1) - a.y : a.y - static_cast<float>(z)) * deltaZ : kNever;
  float open = 1.0f;
  // Counting the steps, rather than waiting to meet the end cell, ends the walk even if rounding
  // leads it astray.
  for (int cells = std::abs(endX - x) + std::abs(endZ - z); cells >= 0; --cells) {
    Visit(x, z, from, to, open);
    if (nextX < nextZ) {
      nextX += deltaX;
      x += stepX;
    } else {
      nextZ += deltaZ;
      z += stepZ;
    }
  }
  return 1.0f - open;
}

}  // namespace fh
