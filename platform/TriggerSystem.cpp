/*
 * Keeps colliders in a ground grid and turns the difference between the old and new contact lists
 * into enter and exit calls. A step refreshes the changed colliders and their grid entries, finds
 * the pairs they form, merges those with the previous contacts and then delivers the events. Slots
 * index the collider list, the slot data and the grid alike, and may move when a collider is
 * removed; serials stay with their collider and order the contacts. A removal therefore has to
 * mend the grid, the contacts and the pending events together.
 */
#include "platform/TriggerSystem.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/GroundGrid.h"

namespace fh {
namespace {

// The same key comes out for either argument order: serials 7 and 2 both ways give 2 in the high
// half and 7 in the low. Widening before the shift keeps the high half from being lost.
std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
  return a < b ? (std::uint64_t{a} << 32) | b : (std::uint64_t{b} << 32) | a;
}

}  // namespace

// ---- Registration -------------------------------------------------------------------------

void TriggerSystem::Add(Collider& collider) {
  assert(collider.slot_ == UINT32_MAX && "a collider is registered once, when it is attached");
  collider.slot_ = static_cast<std::uint32_t>(colliders_.size());
  colliders_.push_back(&collider);
  slots_.emplace_back();
  // The serial, unlike the slot, does not change when other colliders are removed, so contact keys
  // stay valid.
  slots_.back().serial = nextSerial_++;
}

void TriggerSystem::Remove(Collider& collider) {
  const std::uint32_t slot = collider.slot_;
  // A collider that was never added, or was already removed, holds UINT32_MAX and leaves here.
  if (slot >= colliders_.size() || colliders_[slot] != &collider) return;
  Unlist(slot);
  // Swap-remove: the order of the list only decides the broad phase's walk, and pairs are
  // sorted by serial before anything is handed out.
  const auto last = static_cast<std::uint32_t>(colliders_.size() - 1);
  if (slot != last) {
    // Must come before the slot data is copied and after the removed slot left the grid: it finds
    // the lists through the last slot's own record, and the new number must not already stand in
    // them.
    Relabel(last, slot);
    colliders_[slot] = colliders_[last];
    slots_[slot] = slots_[last];
    colliders_[slot]->slot_ = slot;
  }
  colliders_.pop_back();
  slots_.pop_back();
  collider.slot_ = UINT32_MAX;
  // A destroyed collider's contacts end without events.
  contacts_.erase(std::remove_if(contacts_.begin(), contacts_.end(),
                                 [&](const Contact& c) { return c.a == &collider || c.b == &collider; }),
                  contacts_.end());
  // Entries are blanked, not erased, because the loop in Step is walking this vector by index.
  if (dispatching_)
    for (Event& e : events_)
      if (e.a == &collider || e.b == &collider) e.a = e.b = nullptr;
}

void TriggerSystem::SceneUnloaded(Engine&) {
  contacts_.clear();
  events_.clear();
  // Colliders that outlive the load meet the next scene afresh: every pair is tested again.
  for (std::uint32_t k = 0; k < slots_.size(); ++k) {
    Unlist(k);
    // Unlist reads this flag to know whether there is anything to take out, so it is cleared only
    // afterwards. The next Refresh then sees each active collider as changed.
    slots_[k].candidate = false;
  }
}

bool TriggerSystem::AreTouching(const Collider& a, const Collider& b) const {
  // An unregistered collider's slot is UINT32_MAX, so it touches nothing.
  if (a.slot_ >= colliders_.size() || b.slot_ >= colliders_.size()) return false;
  const Contact probe{PairKey(slots_[a.slot_].serial, slots_[b.slot_].serial), nullptr, nullptr};
  return std::binary_search(contacts_.begin(), contacts_.end(), probe);
}

// ---- The grid -----------------------------------------------------------------------------

std::vector<std::uint32_t>& TriggerSystem::Cell(std::int32_t x, std::int32_t z) { return cells_[GridCellKey(x, z)]; }

void TriggerSystem::CellRange(const Bounds& b, std::int32_t range[4]) const {
  // A cell size of zero or less falls back to 1, which avoids a division by zero.
  const float inv = 1.0f / (cellSize > 0.0f ? cellSize : 1.0f);
  range[0] = GridCell(b.min.x, inv);
  range[1] = GridCell(b.max.x, inv);
  range[2] = GridCell(b.min.z, inv);
  range[3] = GridCell(b.max.z, inv);
}

void TriggerSystem::List(std::uint32_t slot, const std::int32_t range[4]) {
  Slot& s = slots_[slot];
  std::copy(range, range + 4, s.cells);
  // Both ends of a range are included: cells 0 to 7 on both axes make 64 entries, still within the
  // limit, while 0 to 8 by 0 to 7 makes 72 and goes to the oversize list.
  const std::int64_t count = static_cast<std::int64_t>(s.cells[1] - s.cells[0] + 1) * (s.cells[3] - s.cells[2] + 1);
  s.oversize = count > kMaxCellsPerCollider;
  if (s.oversize) {
    oversize_.push_back(slot);
    return;
  }
  for (std::int32_t x = s.cells[0]; x <= s.cells[1]; ++x)
    for (std::int32_t z = s.cells[2]; z <= s.cells[3]; ++z) Cell(x, z).push_back(slot);
}

void TriggerSystem::Unlist(std::uint32_t slot) {
  Slot& s = slots_[slot];
  // Works from the candidate flag, range and oversize mark of the last listing, so callers change
  // those only after this call.
  if (!s.candidate) return;
  auto drop = [slot](std::vector<std::uint32_t>& list) {
    const auto it = std::find(list.begin(), list.end(), slot);
    if (it != list.end()) {
      *it = list.back();
      list.pop_back();
    }
  };
  if (s.oversize) {
    drop(oversize_);
    return;
  }
  for (std::int32_t x = s.cells[0]; x <= s.cells[1]; ++x)
    for (std::int32_t z = s.cells[2]; z <= s.cells[3]; ++z) drop(Cell(x, z));
}

void TriggerSystem::Relabel(std::uint32_t from, std::uint32_t to) {
  const Slot& s = slots_[from];
  if (!s.candidate) return;
  auto rename = [from, to](std::vector<std::uint32_t>& list) { std::replace(list.begin(), list.end(), from, to); };
  if (s.oversize) {
    rename(oversize_);
    return;
  }
  for (std::int32_t x = s.cells[0]; x <= s.cells[1]; ++x)
    for (std::int32_t z = s.cells[2]; z <= s.cells[3]; ++z) rename(Cell(x, z));
}

// ---- The step -----------------------------------------------------------------------------

void TriggerSystem::Step(Engine&) {
  Refresh();
  FindPairs();

  // Contacts that went away and ones that are new, both in key order.
  std::sort(found_.begin(), found_.end());
  // A pair whose colliders both changed can be found once from each side; left in twice, it would
  // raise two enters.
  found_.erase(std::unique(found_.begin(), found_.end(), [](const Contact& x, const Contact& y) { return x.key == y.key; }),
               found_.end());
  events_.clear();
  std::size_t i = 0, j = 0;
  // First pass, exits only. With old keys 1 and 3 and found keys 3 and 5, key 1 gets an exit, 3
  // advances both lists and 5 is passed over.
  while (i < contacts_.size() || j < found_.size()) {
    if (j == found_.size() || (i < contacts_.size() && contacts_[i].key < found_[j].key)) {
      events_.push_back({contacts_[i].a, contacts_[i].b, false});
      ++i;
    } else if (i == contacts_.size() || found_[j].key < contacts_[i].key) {
      ++j;
    } else {
      ++i;
      ++j;
    }
  }
  i = j = 0;
  // Second pass, enters only: in the same example key 5 gets the enter. Separate passes put every
  // exit ahead of every enter.
  while (j < found_.size()) {
    if (i < contacts_.size() && contacts_[i].key < found_[j].key) {
      ++i;
    } else if (i < contacts_.size() && contacts_[i].key == found_[j].key) {
      ++i;
      ++j;
    } else {
      events_.push_back({found_[j].a, found_[j].b, true});
      ++j;
    }
  }
  // Swapped before the hand-out, so a handler asking AreTouching gets this step's answer, and a
  // removal inside a handler erases from the current list.
  contacts_.swap(found_);
  found_.clear();
  if (events_.empty()) return;

  // Hand out: every contact of this step is already decided.
  dispatching_ = true;
  for (std::size_t k = 0; k < events_.size(); ++k) {
    // A copy, since a handler that destroys a collider blanks the stored entry. The entry is read
    // again before the second side is told.
    const Event e = events_[k];
    if (!e.a || !e.b) continue;
    Deliver(*e.a, *e.b, e.enter);
    const Event again = events_[k];  // a handler may have destroyed one of them
    if (again.a && again.b) Deliver(*again.b, *again.a, again.enter);
  }
  dispatching_ = false;
  events_.clear();
}

// Which colliders changed since the last step, moving them in the grid. The walk over every
// collider reads only its flags and its object's world version when nothing moved.
void TriggerSystem::Refresh() {
  changed_.clear();
  for (std::uint32_t k = 0; k < colliders_.size(); ++k) {
    Collider* c = colliders_[k];
    Slot& s = slots_[k];
    const GameObject& o = c->Object();
    // Switching off or hiding makes this false, which counts as a change. Its pairs are then
    // neither carried over nor found again, and so end as exits.
    const bool candidate = c->Enabled() && !c->IsDestroyed() && o.ActiveInHierarchy() && !o.IsDestroyed();
    bool changed = candidate != s.candidate || (candidate && c->isTrigger != s.trigger);
    if (candidate) {
      const bool sphere = c->Shape() == ColliderShape::Sphere;
      const Vec3 size = sphere ? Vec3{static_cast<const SphereCollider*>(c)->radius, 0.0f, 0.0f}
                               : static_cast<const BoxCollider*>(c)->size;
      KeptVolume& v = s.volume;
      // The volume is measured again only when one of its inputs differs from those recorded by
      // Measure.
      if (!v.valid || v.version != o.WorldVersion() || v.sphere != sphere || v.localCenter != c->center ||
          v.localSize != size) {
        Measure(v, o, sphere, c->center, size);
        changed = true;
      }
    }
    if (!changed) continue;
    // A collider still listed that stays within the same cells keeps its entries.
    std::int32_t range[4] = {0, -1, 0, -1};
    if (candidate) CellRange(s.volume.bounds, range);
    // Oversize colliders do not take this shortcut; they leave their list and are entered again.
    const bool sameCells = candidate && s.candidate && !s.oversize && std::equal(range, range + 4, s.cells);
    if (!sameCells) {
      // The old entries go first, while the slot still holds the old flag and range; List
      // overwrites both the range and the oversize mark.
      Unlist(k);
      s.candidate = candidate;
      if (candidate) List(k, range);
    }
    s.trigger = c->isTrigger;
    s.object = &o;
    s.changed = true;
    changed_.push_back(k);
  }
}

void TriggerSystem::Measure(KeptVolume& v, const GameObject& o, bool sphere, const Vec3& localCenter,
                            const Vec3& localSize) {
  Vec3 position, scale;
  Quat rotation;
  o.WorldPose(position, rotation, scale);
  v.valid = true;
  v.version = o.WorldVersion();
  v.sphere = sphere;
  v.localCenter = localCenter;
  v.localSize = localSize;
  // Assigns only the base part, leaving the inputs recorded above in place for the next
  // comparison.
  static_cast<WorldVolume&>(v) = PlaceVolume(position, rotation, scale, sphere, localCenter, localSize);
}

void TriggerSystem::FindPairs() {
  found_.clear();
  // Pairs of two unchanged colliders stand as they were.
  for (const Contact& c : contacts_)
    if (!slots_[c.a->slot_].changed && !slots_[c.b->slot_].changed) found_.push_back(c);

  // Has to match the scaling in CellRange, or the low corner computed below could fall in a cell
  // that is never visited.
  const float inv = 1.0f / (cellSize > 0.0f ? cellSize : 1.0f);
  for (const std::uint32_t k : changed_) {
    const Slot& s = slots_[k];
    // No longer active: it was in the changed list only so that its old contacts are dropped.
    if (!s.candidate) continue;
    const Bounds& a = s.volume.bounds;
    if (s.oversize) {
      // An oversize collider is in no cell, so it is compared with every active slot directly.
      for (std::uint32_t j = 0; j < slots_.size(); ++j)
        if (j != k && slots_[j].candidate && a.Overlaps(slots_[j].volume.bounds)) TestPair(k, j);
      continue;
    }
    for (std::int32_t x = s.cells[0]; x <= s.cells[1]; ++x)
      for (std::int32_t z = s.cells[2]; z <= s.cells[3]; ++z)
        for (const std::uint32_t j : Cell(x, z)) {
          if (j == k) continue;
          const Bounds& b = slots_[j].volume.bounds;
          if (!a.Overlaps(b)) continue;
          // Test the pair only in the cell holding the low corner of the overlap.
          if (GridCell(std::max(a.min.x, b.min.x), inv) != x || GridCell(std::max(a.min.z, b.min.z), inv) != z) continue;
          TestPair(k, j);
        }
    for (const std::uint32_t j : oversize_)
      if (a.Overlaps(slots_[j].volume.bounds)) TestPair(k, j);
  }
  // Cleared after all tests. A flag left set would stop that collider's contacts from carrying
  // over next step, and they would end although nothing moved.
  for (const std::uint32_t k : changed_) slots_[k].changed = false;
}

void TriggerSystem::TestPair(std::uint32_t i, std::uint32_t j) {
  const Slot& a = slots_[i];
  const Slot& b = slots_[j];
  // Two solid colliders make no contact here; at least one must be a trigger.
  if (!a.trigger && !b.trigger) return;
  if (a.object == b.object) return;
  if (!Touching(a.volume, b.volume)) return;
  // The lower serial goes first, so which side hears first does not depend on which one changed.
  if (a.serial < b.serial)
    found_.push_back({PairKey(a.serial, b.serial), colliders_[i], colliders_[j]});
  else
    found_.push_back({PairKey(a.serial, b.serial), colliders_[j], colliders_[i]});
}

// ---- Narrow phase -------------------------------------------------------------------------

bool TriggerSystem::Touching(const KeptVolume& a, const KeptVolume& b) {
  if (a.sphere && b.sphere) {
    const float r = a.half.x + b.half.x;
    const Vec3 d = b.center - a.center;
    // Squared lengths avoid a root, and equality counts: radii 1 and 2 with centres 3 apart give 9
    // <= 9, a contact.
    return glm::dot(d, d) <= r * r;
  }
  if (a.sphere || b.sphere) {
    const KeptVolume& s = a.sphere ? a : b;
    const KeptVolume& box = a.sphere ? b : a;
    // The box's closest point to the ball's centre, found in the box's own axes.
    const Vec3 d = s.center - box.center;
    Vec3 closest = box.center;
    for (int k = 0; k < 3; ++k) {
      // Clamping each offset keeps the point on or in the box: 3 along an axis of half size 1
      // becomes 1, leaving a gap of 2. A centre inside the box leaves practically no gap.
      const float t = std::clamp(glm::dot(d, box.axes[k]), -box.half[k], box.half[k]);
      closest += box.axes[k] * t;
    }
    const Vec3 gap = s.center - closest;
    return glm::dot(gap, gap) <= s.half.x * s.half.x;
  }
  // Two turned boxes: separating axis test over the 3 + 3 face axes and the 9 edge crossings.
  // A small slack on the rotation terms keeps near-parallel edges from producing a false gap.
  constexpr float kSlack = 1e-5f;
  float R[3][3], absR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      // Holds b's axes as seen from a, so the tests below need no further projections of the axes.
      R[i][j] = glm::dot(a.axes[i], b.axes[j]);
      absR[i][j] = std::fabs(R[i][j]) + kSlack;
    }
  const Vec3 d = b.center - a.center;
  const float t[3] = {glm::dot(d, a.axes[0]), glm::dot(d, a.axes[1]), glm::dot(d, a.axes[2])};
  const float ea[3] = {a.half.x, a.half.y, a.half.z};
  const float eb[3] = {b.half.x, b.half.y, b.half.z};
  for (int i = 0; i < 3; ++i) {
    // How far b reaches along a's axis; a centre distance beyond both reaches proves a gap.
    const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
    if (std::fabs(t[i]) > ea[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
    // The centre offset along b's axis, rebuilt from its three parts along a's axes.
    const float dist = t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j];
    if (std::fabs(dist) > ra + eb[j]) return false;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      // The tested direction is a's axis i crossed with b's axis j. It is perpendicular to both,
      // so each box reaches along it only through its other two axes.
      const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
      const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
      const float dist = t[i2] * R[i1][j] - t[i1] * R[i2][j];
      if (std::fabs(dist) > ra + rb) return false;
    }
  }
  // No axis separates the boxes, so they overlap or touch.
  return true;
}

// ---- Hand-out -----------------------------------------------------------------------------

void TriggerSystem::Deliver(Collider& self, Collider& other, bool enter) {
  GameObject& o = self.Object();
  // Index loop: a handler may add components to its object.
  for (std::size_t k = 0; k < o.Components().size(); ++k) {
    auto* b = dynamic_cast<Behaviour*>(o.Components()[k].get());
    // Asked as each component is reached, so a behaviour stopped by an earlier handler in this
    // loop is passed over.
    if (!b || !b->IsRunning()) continue;
    if (enter)
      b->TriggerEntered(other);
    else
      b->TriggerExited(other);
  }
}

}  // namespace fh
