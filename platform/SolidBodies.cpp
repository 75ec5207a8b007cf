/*
 * Keeps bodies from overlapping each other and the scene's solid colliders, and finds how far
 * along a line the first obstacle lies. Bodies join a list when attached and leave it when
 * destroyed, each holding its own index there. Colliders are copied once into spheres and upright
 * cylinders filed in a sorted grid, which both the step and the sweep query, so a collider that
 * moves later is seen only after Refresh or a scene unload. Each step separates bodies pairwise
 * first and pushes them out of obstacles second, so obstacles have the last word.
 */
#include "platform/SolidBodies.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/GroundGrid.h"
#include "platform/Navigation.h"

namespace fh {
namespace {

void CollectSolidColliders(GameObject* o, std::vector<Collider*>& out) {
  // An inactive object ends the descent, so its whole subtree contributes nothing.
  if (!o->ActiveInHierarchy()) return;
  for (Collider* c : o->GetComponents<Collider>())
    if (c->Enabled() && !c->isTrigger) out.push_back(c);
  for (GameObject* child : o->Children()) CollectSolidColliders(child, out);
}

}  // namespace

// ---- The body ---------------------------------------------------------------------------------

SolidBody::~SolidBody() {
  if (slot_ == UINT32_MAX || !IsAttached()) return;
  if (auto* system = GetEngine().FindSystem<SolidBodies>()) system->Remove(*this);
}

void SolidBody::Attached() { GetEngine().System<SolidBodies>().Add(*this); }

void SolidBodies::Add(SolidBody& body) {
  assert(body.slot_ == UINT32_MAX && "a body is registered once, when it is attached");
  body.slot_ = static_cast<std::uint32_t>(bodies_.size());
  bodies_.push_back(&body);
}

void SolidBodies::Remove(SolidBody& body) {
  const std::uint32_t slot = body.slot_;
  // A body that was never added has slot UINT32_MAX, which fails the range test, so removing it
  // does nothing.
  if (slot >= bodies_.size() || bodies_[slot] != &body) return;
  // The last body fills the gap, so removal costs the same at any size but changes the list's
  // order. When the body is itself the last, the next line rewrites its own slot, so the reset to
  // UINT32_MAX must come after it.
  bodies_[slot] = bodies_.back();
  bodies_[slot]->slot_ = slot;
  bodies_.pop_back();
  body.slot_ = UINT32_MAX;
}

// ---- Obstacles --------------------------------------------------------------------------------

void SolidBodies::SceneUnloaded(Engine&) {
  obstacles_.clear();
  cells_.clear();
  // Makes the next Step gather from the new scene. The bodies stay listed, since each removes
  // itself when destroyed.
  gathered_ = false;
}

void SolidBodies::Refresh() {
  gathered_ = false;
  Gather();
}

void SolidBodies::Gather() {
  if (gathered_) return;
  gathered_ = true;
  obstacles_.clear();
  cells_.clear();
  std::vector<Collider*> colliders;
  for (GameObject* root : engine_->Roots()) CollectSolidColliders(root, colliders);
  for (Collider* c : colliders) {
    Obstacle o;
    const Bounds b = c->WorldBounds();
    if (c->Shape() == ColliderShape::Sphere) {
      o.sphere = true;
      o.center = (b.min + b.max) * 0.5f;
      o.radius = static_cast<SphereCollider*>(c)->WorldRadius();
    } else {
      o.center = (b.min + b.max) * 0.5f;
      // Any shape but a sphere becomes a cylinder as wide as its longer horizontal side: bounds of
      // 4 by 2 give radius 2.
      o.radius = std::max(b.max.x - b.min.x, b.max.z - b.min.z) * 0.5f;
      o.bottom = b.min.y;
      o.top = b.max.y;
    }
    const auto index = static_cast<std::uint32_t>(obstacles_.size());
    obstacles_.push_back(o);
    const std::int32_t x0 = GridCell(o.center.x - o.radius, kInverseCell);
    const std::int32_t x1 = GridCell(o.center.x + o.radius, kInverseCell);
    const std::int32_t z0 = GridCell(o.center.z - o.radius, kInverseCell);
    const std::int32_t z1 = GridCell(o.center.z + o.radius, kInverseCell);
    for (std::int32_t x = x0; x <= x1; ++x)
      for (std::int32_t z = z0; z <= z1; ++z) cells_.emplace_back(GridCellKey(x, z), index);
  }
  // Sorting brings the entries of one cell together; the binary search in ForObstaclesNear depends
  // on it.
  std::sort(cells_.begin(), cells_.end());
}

template <class F>
void SolidBodies::ForObstaclesNear(float x, float z, float reach, F&& f) const {
  const std::int32_t x0 = GridCell(x - reach, kInverseCell), x1 = GridCell(x + reach, kInverseCell);
  const std::int32_t z0 = GridCell(z - reach, kInverseCell), z1 = GridCell(z + reach, kInverseCell);
  for (std::int32_t cx = x0; cx <= x1; ++cx)
    for (std::int32_t cz = z0; cz <= z1; ++cz) {
      const std::uint64_t key = GridCellKey(cx, cz);
      // Index 0 is the lowest possible, so this lands on the first entry of the cell.
      auto it = std::lower_bound(cells_.begin(), cells_.end(), std::pair<std::uint64_t, std::uint32_t>{key, 0});
      for (; it != cells_.end() && it->first == key; ++it) {
        // An obstacle listed in several of the cells visited is reported once: from the first
        // of them in visiting order that it covers.
        const Obstacle& o = obstacles_[it->second];
        // With columns 3 to 5 visited and an obstacle starting in column 2, ox is 3, so only
        // column 3 reports it.
        const std::int32_t ox = std::max(x0, GridCell(o.center.x - o.radius, kInverseCell));
        const std::int32_t oz = std::max(z0, GridCell(o.center.z - o.radius, kInverseCell));
        if (ox == cx && oz == cz) f(o);
      }
    }
}

// The obstacle's widest horizontal radius between heights y0 and y1, or 0 when it lies wholly
// outside them. A sphere of radius 5 whose centre is 3 below y0 gives sqrt(25 - 9) = 4.
float SolidBodies::RadiusBetween(const Obstacle& o, float y0, float y1) {
  if (!o.sphere) return (y1 < o.bottom || y0 > o.top) ? 0.0f : o.radius;
  const float dy = o.center.y < y0 ? y0 - o.center.y : (o.center.y > y1 ? o.center.y - y1 : 0.0f);
  return dy >= o.radius ? 0.0f : std::sqrt(o.radius * o.radius - dy * dy);
}

// ---- The step ---------------------------------------------------------------------------------

void SolidBodies::Step(Engine&) {
  if (bodies_.empty()) return;
  Gather();
  PushApart();
  for (SolidBody* b : bodies_)
    if (b->Enabled() && b->Object().ActiveInHierarchy()) PushOutOfObstacles(*b);
}

void SolidBodies::PushOutOfObstacles(SolidBody& body) {
  GameObject& o = body.Object();
  Vec3 p = o.Position();
  const Vec3 start = p;
  Vec2 along{0.0f};
  if (body.reach > 0.0f) {
    const Vec3 f = o.Forward();
    const Vec2 flat{f.x, f.z};
    const float len = glm::length(flat);
    // A forward vector pointing almost straight up or down leaves the spine at zero length, which
    // avoids dividing by a tiny length and treats the body as a circle.
    if (len > 1e-4f) along = flat * (body.reach / len);
  }
  // Each push changes p at once, so later obstacles are tested against the corrected position,
  // while the cells visited stay those around the starting point.
  ForObstaclesNear(p.x, p.z, body.radius + body.reach, [&](const Obstacle& ob) {
    const float r = RadiusBetween(ob, p.y, p.y + body.height);
    if (r <= 0.0f) return;
    // The point of the capsule's spine nearest the obstacle.
    const Vec2 centre{p.x, p.z};
    const Vec2 to{ob.center.x - centre.x, ob.center.z - centre.y};
    const float a2 = glm::dot(along, along);
    // s runs from -1 at the back end of the spine to 1 at the front; a zero-length spine keeps the
    // centre and skips the division.
    const float s = a2 > 0.0f ? std::clamp(glm::dot(to, along) / a2, -1.0f, 1.0f) : 0.0f;
    const Vec2 spine = centre + along * s;
    const Vec2 d = spine - Vec2{ob.center.x, ob.center.z};
    const float reach = r + body.radius;
    const float len2 = glm::dot(d, d);
    if (len2 >= reach * reach) return;
    const float len = std::sqrt(len2);
    // Dead centre: out toward +x, any way is as good.
    const Vec2 n = len > 1e-5f ? d / len : Vec2{1.0f, 0.0f};
    // With r = 1, a body radius of 0.5 and a distance of 1.2, the body moves out by 0.3, just to
    // contact.
    const Vec2 shift = n * (reach - len);
    p.x += shift.x;
    p.z += shift.y;
  });
  // An untouched body is neither clamped to the ground nor written back.
  if (p == start) return;
  if (auto* nav = engine_->FindSystem<Navigation>(); nav && nav->HasGround()) p = nav->ClampToGround(p);
  o.SetPosition(p);
}

void SolidBodies::PushApart() {
  order_.clear();
  float widest = 0.0f;
  for (std::uint32_t i = 0; i < bodies_.size(); ++i) {
    SolidBody* b = bodies_[i];
    if (!b->Enabled() || !b->Object().ActiveInHierarchy()) continue;
    order_.push_back(i);
    widest = std::max(widest, b->radius);
  }
  if (order_.size() < 2) return;
  // Indexed by place in bodies_, not by place in order_, so entries of skipped bodies stay unused.
  std::vector<Vec3> at(bodies_.size());
  for (std::uint32_t i : order_) at[i] = bodies_[i]->Object().Position();
  std::sort(order_.begin(), order_.end(), [&](std::uint32_t a, std::uint32_t b) { return at[a].x < at[b].x; });
  std::vector<bool> moved(bodies_.size(), false);
  // Sweep along x: a pair can overlap only within the two widest radii on x.
  for (std::size_t i = 0; i < order_.size(); ++i) {
    const std::uint32_t a = order_[i];
    const SolidBody& A = *bodies_[a];
    for (std::size_t j = i + 1; j < order_.size(); ++j) {
      const std::uint32_t b = order_[j];
      if (at[b].x - at[a].x > A.radius + widest) break;
      const SolidBody& B = *bodies_[b];
      if (at[a].y > at[b].y + B.height || at[b].y > at[a].y + A.height) continue;
      const Vec2 d{at[b].x - at[a].x, at[b].z - at[a].z};
      const float reach = A.radius + B.radius;
      const float len2 = glm::dot(d, d);
      if (len2 >= reach * reach) continue;
      const float weights = A.weight + B.weight;
      // Two weightless bodies have no share to divide by, so they may overlap.
      if (weights <= 0.0f) continue;
      const float len = std::sqrt(len2);
      const Vec2 n = len > 1e-5f ? d / len : Vec2{1.0f, 0.0f};
      // With weights A = 1 and B = 3 and an overlap of 0.4, A moves 0.3 and B moves 0.1.
      const float overlap = reach - len;
      // Each moves by the other's share of the weight.
      const Vec2 pushA = -n * (overlap * B.weight / weights);
      const Vec2 pushB = n * (overlap * A.weight / weights);
      at[a] += Vec3{pushA.x, 0.0f, pushA.y};
      at[b] += Vec3{pushB.x, 0.0f, pushB.y};
      // A partner of weight 0 pushes nobody, so it does not cause a write back.
      moved[a] = moved[a] || B.weight > 0.0f;
      moved[b] = moved[b] || A.weight > 0.0f;
    }
  }
  auto* nav = engine_->FindSystem<Navigation>();
  // Pushes add up in the local copy, so each moved body is clamped and written once, after all its
  // pairs.
  for (std::uint32_t i : order_) {
    if (!moved[i]) continue;
    Vec3 p = at[i];
    if (nav && nav->HasGround()) p = nav->ClampToGround(p);
    bodies_[i]->Object().SetPosition(p);
  }
}

// ---- The camera's question --------------------------------------------------------------------

float SolidBodies::SweepObstacles(const Vec3& from, const Vec3& to, float margin) const {
  const Vec3 d = to - from;
  const float length = glm::length(d);
  if (length < 1e-5f) return 1.0f;
  float best = 1.0f;
  // A circle around the midpoint with half the length as radius covers the whole segment, so one
  // grid query is enough.
  const Vec3 mid = (from + to) * 0.5f;
  ForObstaclesNear(mid.x, mid.z, length * 0.5f + margin, [&](const Obstacle& o) {
    // Growing the obstacle by the margin lets the sweep be solved as a thin line.
    const float r = o.radius + margin;
    float t = -1.0f;
    if (o.sphere) {
      const Vec3 m = from - o.center;
      // Solves a*t*t + 2*b*t + c = 0, where t is the fraction of the way to the end and b > 0
      // means moving away. Starting 10 from the centre with r = 2 and heading 20 straight at it
      // gives a = 400, b = -200, c = 96, so t = (200 - 40) / 400 = 0.4.
      const float b = glm::dot(m, d), c = glm::dot(m, m) - r * r;
      if (c <= 0.0f) return;  // starts inside: leaving
      const float a = glm::dot(d, d);
      const float disc = b * b - a * c;
      if (disc < 0.0f || b > 0.0f) return;
      t = (-b - std::sqrt(disc)) / a;
    } else {
      const Vec2 m{from.x - o.center.x, from.z - o.center.z};
      const Vec2 dd{d.x, d.z};
      const float c = glm::dot(m, m) - r * r;
      const float a = glm::dot(dd, dd);
      const float b = glm::dot(m, dd);
      if (c <= 0.0f) {
        // Starts within the footprint: only the cap can be met.
        const bool above = from.y > o.top + margin;
        if (!above || d.y >= 0.0f) return;
        // From y = 5 with d.y = -4 and the raised cap at 3, t is 0.5.
        t = (o.top + margin - from.y) / d.y;
      } else {
        // A vertical move from outside the footprint never enters it, and a would be a zero
        // divisor below.
        if (a < 1e-8f) return;
        const float disc = b * b - a * c;
        if (disc < 0.0f || b > 0.0f) return;
        t = (-b - std::sqrt(disc)) / a;
        const float y = from.y + d.y * t;
        if (y < o.bottom - margin || y > o.top + margin) {
          // Passing over (or under) the side: the cap may still be crossed further on.
          if (from.y > o.top + margin && d.y < 0.0f) {
            // The line meets the side's circle while still above the cap, so it counts as a hit
            // only if it is still within the circle on reaching cap height.
            const float tc = (o.top + margin - from.y) / d.y;
            const Vec2 q = m + dd * tc;
            t = glm::dot(q, q) <= r * r ? tc : -1.0f;
          } else {
            t = -1.0f;
          }
        }
      }
    }
    // A miss is -1, and since best starts at 1, a contact beyond the end is ignored too.
    if (t >= 0.0f && t < best) best = t;
  });
  return best;
}

}  // namespace fh
