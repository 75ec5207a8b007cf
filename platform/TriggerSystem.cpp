#include "platform/TriggerSystem.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace fh {
namespace {

std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
  return a < b ? (std::uint64_t{a} << 32) | b : (std::uint64_t{b} << 32) | a;
}

std::uint32_t CellHash(std::int32_t x, std::int32_t z) {
  return static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(z) * 19349663u;
}

// floor(v / cell) without a library call: the grid is rebuilt for every collider every step.
std::int32_t CellOf(float v, float inverseCell) {
  const float x = v * inverseCell;
  const auto i = static_cast<std::int32_t>(x);
  return i - (x < static_cast<float>(i) ? 1 : 0);
}

}  // namespace

// ---- Registration -------------------------------------------------------------------------

void TriggerSystem::Add(Collider& collider) {
  assert(collider.slot_ == UINT32_MAX && "a collider is registered once, when it is attached");
  collider.slot_ = static_cast<std::uint32_t>(colliders_.size());
  colliders_.push_back(&collider);
  serials_.push_back(nextSerial_++);
  kept_.emplace_back();
}

void TriggerSystem::Remove(Collider& collider) {
  const std::uint32_t slot = collider.slot_;
  if (slot >= colliders_.size() || colliders_[slot] != &collider) return;
  // Swap-remove: the order of the list only decides the broad phase's walk, and pairs are
  // sorted by serial before anything is handed out.
  colliders_[slot] = colliders_.back();
  serials_[slot] = serials_.back();
  kept_[slot] = kept_.back();
  colliders_[slot]->slot_ = slot;
  colliders_.pop_back();
  serials_.pop_back();
  kept_.pop_back();
  collider.slot_ = UINT32_MAX;
  // A destroyed collider's contacts end without events.
  contacts_.erase(std::remove_if(contacts_.begin(), contacts_.end(),
                                 [&](const Contact& c) { return c.a == &collider || c.b == &collider; }),
                  contacts_.end());
  if (dispatching_)
    for (Event& e : events_)
      if (e.a == &collider || e.b == &collider) e.a = e.b = nullptr;
}

void TriggerSystem::SceneUnloaded(Engine&) {
  contacts_.clear();
  events_.clear();
}

bool TriggerSystem::AreTouching(const Collider& a, const Collider& b) const {
  if (a.slot_ >= colliders_.size() || b.slot_ >= colliders_.size()) return false;
  const Contact probe{PairKey(serials_[a.slot_], serials_[b.slot_]), nullptr, nullptr};
  return std::binary_search(contacts_.begin(), contacts_.end(), probe);
}

// ---- The step -----------------------------------------------------------------------------

void TriggerSystem::Step(Engine&) {
  GatherProxies();
  FindPairs();

  // Contacts that went away and ones that are new, both in key order.
  std::sort(found_.begin(), found_.end());
  found_.erase(std::unique(found_.begin(), found_.end(), [](const Contact& x, const Contact& y) { return x.key == y.key; }),
               found_.end());
  events_.clear();
  std::size_t i = 0, j = 0;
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
  contacts_.swap(found_);
  found_.clear();
  if (events_.empty()) return;

  // Hand out: every contact of this step is already decided.
  dispatching_ = true;
  for (std::size_t k = 0; k < events_.size(); ++k) {
    const Event e = events_[k];
    if (!e.a || !e.b) continue;
    Deliver(*e.a, *e.b, e.enter);
    const Event again = events_[k];  // a handler may have destroyed one of them
    if (again.a && again.b) Deliver(*again.b, *again.a, again.enter);
  }
  dispatching_ = false;
  events_.clear();
}

void TriggerSystem::GatherProxies() {
  proxies_.clear();
  bounds_.clear();
  for (std::size_t k = 0; k < colliders_.size(); ++k) {
    Collider* c = colliders_[k];
    const GameObject& o = c->Object();
    if (!c->Enabled() || c->IsDestroyed() || !o.ActiveInHierarchy() || o.IsDestroyed()) continue;
    const bool sphere = c->Shape() == ColliderShape::Sphere;
    const Vec3 size = sphere ? Vec3{static_cast<const SphereCollider*>(c)->radius, 0.0f, 0.0f}
                             : static_cast<const BoxCollider*>(c)->size;
    KeptVolume& v = kept_[k];
    if (!v.valid || v.version != o.WorldVersion() || v.sphere != sphere || v.localCenter != c->center ||
        v.localSize != size)
      Measure(v, o, sphere, c->center, size);
    proxies_.push_back({c, &o, serials_[k], static_cast<std::uint32_t>(k), c->isTrigger});
    bounds_.push_back(v.bounds);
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
  static_cast<WorldVolume&>(v) = PlaceVolume(position, rotation, scale, sphere, localCenter, localSize);
}

void TriggerSystem::FindPairs() {
  found_.clear();
  oversize_.clear();
  const float inv = 1.0f / (cellSize > 0.0f ? cellSize : 1.0f);
  const std::size_t count = proxies_.size();
  cellRange_.resize(4 * count);
  // The cells each proxy covers, and how many entries they make (written by index below: the
  // walk is over every collider every step).
  std::size_t n = 0;
  for (std::uint32_t i = 0; i < count; ++i) {
    const Bounds& b = bounds_[i];
    std::int32_t* r = &cellRange_[4 * std::size_t{i}];
    r[0] = CellOf(b.min.x, inv);
    r[1] = CellOf(b.max.x, inv);
    r[2] = CellOf(b.min.z, inv);
    r[3] = CellOf(b.max.z, inv);
    const std::int64_t cells = static_cast<std::int64_t>(r[1] - r[0] + 1) * (r[3] - r[2] + 1);
    if (cells > kMaxCellsPerCollider) {
      oversize_.push_back(i);
      r[1] = r[0] - 1;
      continue;
    }
    n += static_cast<std::size_t>(cells);
  }

  // Counting sort of the entries by cell hash: after it, bucketStart_[h]..bucketStart_[h+1]
  // are the entries of hash h.
  std::size_t table = 16;
  while (table < n) table *= 2;
  const std::uint32_t mask = static_cast<std::uint32_t>(table - 1);
  bucketStart_.assign(table + 1, 0);
  entries_.resize(n);
  entryHash_.resize(n);
  CellEntry* entries = entries_.data();
  std::uint32_t* hashes = entryHash_.data();
  std::uint32_t* starts = bucketStart_.data();
  std::size_t k = 0;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::int32_t* r = &cellRange_[4 * std::size_t{i}];
    for (std::int32_t x = r[0]; x <= r[1]; ++x)
      for (std::int32_t z = r[2]; z <= r[3]; ++z) {
        const std::uint32_t h = CellHash(x, z) & mask;
        entries[k].proxy = i;
        entries[k].x = x;
        entries[k].z = z;
        hashes[k] = h;
        ++starts[h];
        ++k;
      }
  }
  std::uint32_t running = 0;
  for (std::size_t h = 0; h < table; ++h) {
    running += starts[h];
    starts[h] = running;
  }
  starts[table] = static_cast<std::uint32_t>(n);
  sorted_.resize(n);
  for (std::size_t e = n; e-- > 0;) sorted_[--starts[hashes[e]]] = entries[e];

  for (std::size_t h = 0; h < table; ++h) {
    const std::uint32_t begin = bucketStart_[h], end = bucketStart_[h + 1];
    for (std::uint32_t p = begin; p + 1 < end; ++p) {
      const CellEntry& ep = sorted_[p];
      for (std::uint32_t q = p + 1; q < end; ++q) {
        const CellEntry& eq = sorted_[q];
        if (ep.x != eq.x || ep.z != eq.z) continue;
        const Bounds& a = bounds_[ep.proxy];
        const Bounds& b = bounds_[eq.proxy];
        if (!a.Overlaps(b)) continue;
        // Test the pair only in the cell holding the low corner of the overlap.
        if (CellOf(std::max(a.min.x, b.min.x), inv) != ep.x || CellOf(std::max(a.min.z, b.min.z), inv) != ep.z) continue;
        TestPair(ep.proxy, eq.proxy);
      }
    }
  }

  const auto isOversize = [&](std::uint32_t j) { return cellRange_[4 * std::size_t{j} + 1] < cellRange_[4 * std::size_t{j}]; };
  for (const std::uint32_t o : oversize_) {
    for (std::uint32_t j = 0; j < proxies_.size(); ++j) {
      if (j == o) continue;
      // Two oversize colliders meet once: when the earlier one is tested (oversize_ is in
      // proxy order).
      if (j < o && isOversize(j)) continue;
      if (bounds_[o].Overlaps(bounds_[j])) TestPair(o, j);
    }
  }
}

void TriggerSystem::TestPair(std::uint32_t i, std::uint32_t j) {
  const Proxy& a = proxies_[i];
  const Proxy& b = proxies_[j];
  if (!a.trigger && !b.trigger) return;
  if (a.object == b.object) return;
  if (!Touching(kept_[a.slot], kept_[b.slot])) return;
  if (a.serial < b.serial)
    found_.push_back({PairKey(a.serial, b.serial), a.collider, b.collider});
  else
    found_.push_back({PairKey(a.serial, b.serial), b.collider, a.collider});
}

// ---- Narrow phase -------------------------------------------------------------------------

bool TriggerSystem::Touching(const KeptVolume& a, const KeptVolume& b) {
  if (a.sphere && b.sphere) {
    const float r = a.half.x + b.half.x;
    const Vec3 d = b.center - a.center;
    return glm::dot(d, d) <= r * r;
  }
  if (a.sphere || b.sphere) {
    const KeptVolume& s = a.sphere ? a : b;
    const KeptVolume& box = a.sphere ? b : a;
    // The box's closest point to the ball's centre, found in the box's own axes.
    const Vec3 d = s.center - box.center;
    Vec3 closest = box.center;
    for (int k = 0; k < 3; ++k) {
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
      R[i][j] = glm::dot(a.axes[i], b.axes[j]);
      absR[i][j] = std::fabs(R[i][j]) + kSlack;
    }
  const Vec3 d = b.center - a.center;
  const float t[3] = {glm::dot(d, a.axes[0]), glm::dot(d, a.axes[1]), glm::dot(d, a.axes[2])};
  const float ea[3] = {a.half.x, a.half.y, a.half.z};
  const float eb[3] = {b.half.x, b.half.y, b.half.z};
  for (int i = 0; i < 3; ++i) {
    const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
    if (std::fabs(t[i]) > ea[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
    const float dist = t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j];
    if (std::fabs(dist) > ra + eb[j]) return false;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
      const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
      const float dist = t[i2] * R[i1][j] - t[i1] * R[i2][j];
      if (std::fabs(dist) > ra + rb) return false;
    }
  }
  return true;
}

// ---- Hand-out -----------------------------------------------------------------------------

void TriggerSystem::Deliver(Collider& self, Collider& other, bool enter) {
  GameObject& o = self.Object();
  // Index loop: a handler may add components to its object.
  for (std::size_t k = 0; k < o.Components().size(); ++k) {
    auto* b = dynamic_cast<Behaviour*>(o.Components()[k].get());
    if (!b || !b->IsRunning()) continue;
    if (enter)
      b->TriggerEntered(other);
    else
      b->TriggerExited(other);
  }
}

}  // namespace fh
