#include "art/Quadruped.h"

// Sections: [Skeleton] joints from proportions · [Loft] closed ring tubes · [Paint] coat marks ·
// [Parts] the sculpt · [Kinds] the game's animals and the wolf's coats.
#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "art/ArtMath.h"

namespace fh::art {

namespace {

Vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

bool IsPuff(const QuadrupedParams& q) { return q.tailLength < 1.2f * q.tailThickness; }

// ---- [Skeleton] -----------------------------------------------------------------------------

struct Joints {
  Vec3 pelvis, chest, neck, head, jaw, tail;
  Vec3 brow, snoutTip;         // the snout runs from the brow to its tip
  std::array<Vec3, 4> hip;     // FL, FR, BL, BR
  std::array<float, 4> length; // hip to ground
  float bodyY;                 // the torso's mid line at rest, average
  Vec3 headDir;
};

Joints PlaceJoints(const QuadrupedParams& q) {
  Joints j;
  const float back = q.legLength, front = q.legLength * q.frontLegScale;
  j.pelvis = {0.0f, back + 0.3f * q.bodyHeight, -0.5f * q.bodyLength};
  j.chest = {0.0f, front + 0.3f * q.bodyHeight + 0.5f * q.hump, 0.5f * q.bodyLength};
  j.bodyY = 0.5f * (j.pelvis.y + j.chest.y);
  j.neck = j.chest + Vec3(0.0f, 0.15f * q.bodyHeight + 0.4f * q.hump, 0.3f * q.bodyHeight);
  j.head = j.neck + q.neckLength * Vec3(0.0f, std::sin(Radians(q.neckPitch)), std::cos(Radians(q.neckPitch)));
  j.headDir = Vec3(0.0f, -std::sin(Radians(q.headPitch)), std::cos(Radians(q.headPitch)));
  j.jaw = j.head + j.headDir * (0.25f * q.headLength) - Vec3(0.0f, 0.3f * q.headSize, 0.0f);
  j.brow = j.head + j.headDir * (0.55f * q.headLength) + Vec3(0.0f, 0.05f * q.headSize, 0.0f);
  // An overhanging muzzle droops at its end.
  j.snoutTip = j.brow + j.headDir * q.snoutLength - Vec3(0.0f, 0.08f * q.headSize + 0.3f * q.muzzleOverhang * q.snoutSize, 0.0f);
  j.tail = j.pelvis + Vec3(0.0f, 0.15f * q.bodyHeight, -0.35f * q.bodyHeight);
  const float x = 0.3f * q.bodyWidth;
  j.hip = {Vec3(-x, front, j.chest.z), Vec3(x, front, j.chest.z), Vec3(-x, back, j.pelvis.z), Vec3(x, back, j.pelvis.z)};
  j.length = {front, front, back, back};
  return j;
}

// The order of the calls to set matters: a child's offset subtracts its parent's joint, so the
// parent must already be stored.
Skeleton MakeSkeleton(const Joints& j) {
  Skeleton s;
  auto set = [&](int bone, int parent, const Vec3& joint) {
    s.parent[bone] = parent;
    s.restJoint[bone] = joint;
    s.restOffset[bone] = parent < 0 ? joint : joint - s.restJoint[parent];
  };
  set(kPelvis, -1, j.pelvis);
  set(kChest, kPelvis, j.chest);
  set(kNeck, kChest, j.neck);
  set(kHead, kNeck, j.head);
  set(kJaw, kHead, j.jaw);
  set(kTail, kPelvis, j.tail);
  for (int leg = 0; leg < 4; ++leg) {
    // The lower bone must be the index right after the upper one; Legs relies on the same rule
    // when it weights the skin.
    const int upper = kLegUpper[leg];
    set(upper, leg < 2 ? kChest : kPelvis, j.hip[leg]);
    set(upper + 1, upper, j.hip[leg] - Vec3(0.0f, 0.5f * j.length[leg], 0.0f));
    s.restFoot[leg] = Vec3(j.hip[leg].x, 0.0f, j.hip[leg].z);
  }
  return s;
}

// ---- [Loft] ---------------------------------------------------------------------------------

// The hump and the wool are painted as the body is.
enum class Part : std::uint8_t { Body, Hump, Wool, Neck, Head, Snout, Ear, Leg, Tail, Eye, Nose, Horn };

// The weight belongs to bone0: Torso lists the pelvis first and fades it from 1 there to 0 at the
// chest. A ring on a single bone keeps the default of 1.
struct Ring {
  Vec3 centre;
  float rx, ry;
  std::uint8_t bone0, bone1 = 0;
  float weight = 1.0f;
};

// PaintAt pairs fixed colours from the parameters with tint 0, and plain grey shades with tint 1.
struct Paint {
  Vec3 color;
  float tint;
};

// The rings of a loft, as bits (bit i: ring i), that the coarse mesh leaves out: those that only
// round a part off between its neighbours. Never the first or the last.
using RingMask = std::uint32_t;
constexpr RingMask RingBit(int ring) { return RingMask{1} << ring; }

// A coarse loft's corners for a full loft's. The torso keeps its own: it is most of what a far
// viewer sees, and its facets' light is the coat's shading. The thin or small parts (ears, tails,
// horns, the nose, the jaw), a pixel or two across where the coarse mesh is drawn, take three; the
// rest five (legs too: on three corners their light changed too plainly at the switch). Odd counts
// only: a ring with a corner on top fills about as much of its box as the full ring does (a square
// would fill all of it and look swollen).
int CoarseSides(Part part, int sides) {
  if (part == Part::Body) return sides;
  if (part == Part::Ear || part == Part::Tail || part == Part::Horn || part == Part::Nose || sides <= 5)
    return 3;
  return 5;
}

// Where a loft's ring of `sides` corners starts, in corners: half a corner round (the full mesh's),
// or, for a coarse ring of fewer corners, one on its top so it is the same on its left and right.
float RingPhase(int sides, bool fewer) { return fewer ? 0.25f * static_cast<float>(sides) : 0.5f; }

// The box of a loft's ring of `sides` corners round a unit circle: its middle and half its width
// (x) and height (y).
struct RingBox {
  glm::vec2 mid, half;
};
RingBox RingExtent(int sides, float phase) {
  float x0 = 1.0f, x1 = -1.0f, y0 = 1.0f, y1 = -1.0f;
  for (int k = 0; k < sides; ++k) {
    const float a = 2.0f * kPi * (static_cast<float>(k) + phase) / static_cast<float>(sides);
    x0 = std::min(x0, std::cos(a)), x1 = std::max(x1, std::cos(a));
    y0 = std::min(y0, std::sin(a)), y1 = std::max(y1, std::sin(a));
  }
  return {{0.5f * (x1 + x0), 0.5f * (y1 + y0)}, {0.5f * (x1 - x0), 0.5f * (y1 - y0)}};
}

class Sculptor {
 public:
  Sculptor(const QuadrupedParams& q, const Joints& j, Detail detail, CreatureMesh& out)
      : q_(q), j_(j), coarse_(detail == Detail::Coarse), out_(out) {}

  bool Coarse() const { return coarse_; }

  // A closed tube through `rings` with `sides` corners, capped at both ends by a point a little
  // beyond them. The coarse mesh leaves out the rings in `coarseDrops` and takes fewer corners,
  // each ring stretched and moved to fill the full one's box; its caps' points stay where the full
  // loft's are.
  void Loft(Part part, std::vector<Ring> rings, int sides, RingMask coarseDrops = 0) {
    const float startReach = 0.35f * std::min(rings.front().rx, rings.front().ry);
    const float endReach = 0.35f * std::min(rings.back().rx, rings.back().ry);
    glm::vec2 shift(0.0f);  // the corners' offset, in radii
    float phase = RingPhase(sides, false);
    if (coarse_) {
      std::vector<Ring> kept;
      for (std::size_t i = 0; i < rings.size(); ++i)
        if (i == 0 || i + 1 == rings.size() || !(coarseDrops & RingBit(static_cast<int>(i)))) kept.push_back(rings[i]);
      rings = std::move(kept);
      if (const int coarseSides = CoarseSides(part, sides); coarseSides != sides) {
        const RingBox full = RingExtent(sides, phase);
        phase = RingPhase(coarseSides, true);
        const RingBox box = RingExtent(coarseSides, phase);
        const glm::vec2 stretch = full.half / box.half;
        shift = full.mid / stretch - box.mid;
        for (Ring& r : rings) r.rx *= stretch.x, r.ry *= stretch.y;
        sides = coarseSides;
      }
    }
    const int n = static_cast<int>(rings.size());
    std::vector<Vec3> ring(static_cast<std::size_t>(n * sides));
    std::vector<Vec3> dirs(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
      const Vec3 prev = rings[static_cast<std::size_t>(std::max(i - 1, 0))].centre;
      const Vec3 next = rings[static_cast<std::size_t>(std::min(i + 1, n - 1))].centre;
      dirs[static_cast<std::size_t>(i)] = glm::normalize(next - prev);
    }
    for (int i = 0; i < n; ++i) {
      const Vec3 d = dirs[static_cast<std::size_t>(i)];
      const Vec3 ref = std::abs(d.y) > 0.9f ? kForward : kUp;
      const Vec3 side = glm::normalize(glm::cross(ref, d));
      const Vec3 up = glm::cross(d, side);
      const Ring& r = rings[static_cast<std::size_t>(i)];
      for (int k = 0; k < sides; ++k) {
        const float a = 2.0f * kPi * (static_cast<float>(k) + phase) / static_cast<float>(sides);
        ring[static_cast<std::size_t>(i * sides + k)] =
            r.centre + side * (r.rx * (std::cos(a) + shift.x)) + up * (r.ry * (std::sin(a) + shift.y));
      }
    }
    auto at = [&](int i, int k) { return static_cast<std::size_t>(i * sides + (k % sides)); };
    for (int i = 0; i + 1 < n; ++i)
      for (int k = 0; k < sides; ++k) {
        const std::size_t a = at(i, k), b = at(i, k + 1), c = at(i + 1, k + 1), d = at(i + 1, k);
        Tri(part, rings, sides, {ring[a], ring[b], ring[c]}, {i, i, i + 1});
        Tri(part, rings, sides, {ring[a], ring[c], ring[d]}, {i, i + 1, i + 1});
      }
    const Vec3 start = rings.front().centre - dirs.front() * startReach;
    const Vec3 end = rings.back().centre + dirs.back() * endReach;
    for (int k = 0; k < sides; ++k) {
      Tri(part, rings, sides, {start, ring[at(0, k + 1)], ring[at(0, k)]}, {0, 0, 0});
      Tri(part, rings, sides, {end, ring[at(n - 1, k)], ring[at(n - 1, k + 1)]}, {n - 1, n - 1, n - 1});
    }
  }

  // A flat plate of `thickness` on one bone: `outline` is its edge, in its plane and star-shaped
  // around its mean point; `normal` is the plate's face.
  void Slab(Part part, std::vector<Vec3> outline, const Vec3& normal, float thickness, std::uint8_t bone) {
    Vec3 c(0.0f);
    for (const Vec3& p : outline) c += p;
    c /= static_cast<float>(outline.size());
    if (glm::dot(glm::cross(outline[0] - c, outline[1] - c), normal) < 0.0f) std::reverse(outline.begin(), outline.end());
    const Vec3 up = normal * (0.5f * thickness);
    const std::vector<Ring> ring{{c, 0.0f, 0.0f, bone}};
    const std::size_t n = outline.size();
    for (std::size_t i = 0; i < n; ++i) {
      const Vec3 a = outline[i], b = outline[(i + 1) % n];
      Tri(part, ring, 0, {c + up, a + up, b + up}, {0, 0, 0});
      Tri(part, ring, 0, {c - up, b - up, a - up}, {0, 0, 0});
      Tri(part, ring, 0, {a + up, a - up, b - up}, {0, 0, 0});
      Tri(part, ring, 0, {a + up, b - up, b + up}, {0, 0, 0});
    }
  }

  // A rounded lump (eyes, noses, wool) on one bone; the coarse one of three rings.
  void Blob(Part part, const Vec3& centre, const Vec3& axis, float radius, float length, std::uint8_t bone, int sides = 6) {
    static constexpr float kFull[] = {-0.92f, -0.6f, -0.2f, 0.2f, 0.6f, 0.92f}, kCoarse[] = {-0.8f, 0.0f, 0.8f};
    std::vector<Ring> rings;
    for (float t : coarse_ ? std::span<const float>(kCoarse) : std::span<const float>(kFull)) {
      const float r = radius * std::sqrt(1.0f - t * t);
      rings.push_back({centre + axis * (0.5f * length * t), r, r, bone});
    }
    Loft(part, rings, sides);
  }

 private:
  void Tri(Part part, const std::vector<Ring>& rings, int, std::array<Vec3, 3> p, std::array<int, 3> ringOf) {
    const Vec3 n = glm::cross(p[1] - p[0], p[2] - p[0]);
    const float len = glm::length(n);
    // The length of n is twice the triangle's area; a triangle with almost none is dropped, as it
    // has no usable normal.
    if (len < 1e-10f) return;
    // Colour is chosen once, at the triangle's centre, so marks end along facets. Between the leg
    // rings at heights 0.5 and 0.15 the centres lie near 0.38 and 0.27, so a sock limit of 0.35
    // takes only the lower set.
    const Paint paint = PaintAt(part, (p[0] + p[1] + p[2]) / 3.0f);
    for (int v = 0; v < 3; ++v) {
      const Ring& r = rings[static_cast<std::size_t>(ringOf[v])];
      SkinVertex sv;
      sv.position = p[v];
      sv.normal = n / len;
      sv.color = paint.color;
      sv.tint = paint.tint;
      sv.bone[0] = r.bone0;
      sv.bone[1] = r.bone1;
      sv.weight = r.weight;
      // Vertices are not shared between triangles: each adds three of its own, so normals and
      // colours stay flat across a facet.
      out_.indices.push_back(static_cast<std::uint32_t>(out_.vertices.size()));
      out_.vertices.push_back(sv);
    }
  }

  // ---- [Paint] ------------------------------------------------------------------------------

  Paint PaintAt(Part part, const Vec3& p) const {
    const Paint light{Rgb(q_.lightColor), 0.0f};
    const std::uint8_t m = q_.marks;
    switch (part) {
      case Part::Eye: return {Rgb(q_.eyeColor), 0.0f};
      case Part::Nose: return {Rgb(q_.noseColor), 0.0f};
      case Part::Horn: return {Rgb(q_.hornColor), 0.0f};
      default: break;
    }
    const float h = q_.bodyHeight;
    if (part == Part::Leg) {
      const float leg = q_.legLength * (p.z > 0.0f ? q_.frontLegScale : 1.0f);
      if (p.y < 0.07f * leg) return {Rgb(q_.hoofColor), 0.0f};
      if ((m & kMarkSocks) && p.y < 0.35f * leg) return light;
      if ((m & kMarkDarkLegs) && p.y < 0.5f * leg) return {Vec3(0.3f), 1.0f};
      return {Vec3(0.9f), 1.0f};
    }
    if (part == Part::Tail) {
      const float along = IsPuff(q_) ? 1.0f : glm::length(p - j_.tail) / std::max(q_.tailLength, 1e-3f);
      if ((m & kMarkTailTip) && along > 0.7f) return light;
      return {Vec3(0.92f), 1.0f};
    }
    if (part == Part::Head || part == Part::Snout || part == Part::Ear) {
      // The mask: the cheeks below the eyes, and the snout's underside (lips and chin), its
      // bridge keeping the coat.
      const bool belowEyes = p.y < j_.head.y - 0.05f * q_.headSize;
      const float along = std::clamp((p.z - j_.brow.z) / std::max(j_.snoutTip.z - j_.brow.z, 1e-3f), 0.0f, 1.0f);
      const bool underSnout = p.y < glm::mix(j_.brow.y, j_.snoutTip.y, along) - 0.1f * q_.snoutSize;
      if ((m & kMarkFace) && part != Part::Ear && belowEyes) return light;
      if ((m & kMarkMask) && part == Part::Head && belowEyes) return light;
      if ((m & kMarkMask) && part == Part::Snout && underSnout) return light;
      if (part == Part::Ear) return {Vec3(0.8f), 1.0f};
      return {Vec3(1.0f), 1.0f};
    }
    // Body and neck: the line over the back and the belly under it.
    const float t = std::clamp((p.z - j_.pelvis.z) / std::max(j_.chest.z - j_.pelvis.z, 1e-3f), 0.0f, 1.0f);
    const float mid = glm::mix(j_.pelvis.y, j_.chest.y, t) - q_.bellyDrop * std::sin(kPi * t) * 0.5f;
    if ((m & kMarkBelly) && p.y < mid - 0.2f * h) return light;
    if ((m & kMarkSaddle) && p.y > mid + 0.12f * h && p.z < j_.chest.z + 0.1f * h) return {Vec3(0.42f), 1.0f};
    if ((m & kMarkStripes) && p.y > mid - 0.15f * h && std::sin(p.z * 2.0f * kPi / (0.16f * q_.bodyLength + 0.05f)) > 0.35f)
      return {Vec3(0.5f), 1.0f};
    if (p.y < mid - 0.25f * h) return {Vec3(1.12f), 1.0f};
    return {Vec3(1.0f), 1.0f};
  }

  const QuadrupedParams& q_;
  const Joints& j_;
  const bool coarse_;
  CreatureMesh& out_;
};

// ---- [Parts] --------------------------------------------------------------------------------

std::uint8_t B(int bone) { return static_cast<std::uint8_t>(bone); }

void Torso(Sculptor& s, const QuadrupedParams& q, const Joints& j) {
  // From the rump to the breast; the middle sags by bellyDrop, the shoulders rise by hump.
  constexpr float kProfile[] = {0.50f, 0.82f, 0.95f, 1.0f, 1.0f, 1.0f, 0.95f, 0.62f};
  constexpr int kRings = static_cast<int>(std::size(kProfile));
  std::vector<Ring> rings;
  const float z0 = j.pelvis.z - 0.45f * q.bodyHeight, z1 = j.chest.z + 0.45f * q.bodyHeight;
  for (int i = 0; i < kRings; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(kRings - 1);
    const float z = glm::mix(z0, z1, t);
    const float along = std::clamp((z - j.pelvis.z) / (j.chest.z - j.pelvis.z), 0.0f, 1.0f);
    const float sag = q.bellyDrop * std::sin(kPi * along);
    const float lump = q.woolly * 0.08f * (i % 2 ? 1.0f : -1.0f);
    const float y = glm::mix(j.pelvis.y, j.chest.y, along) - 0.5f * sag + 0.4f * q.hump * std::max(0.0f, along - 0.6f);
    const float k = kProfile[i] * (1.0f + lump);
    const float w = std::clamp(1.0f - along, 0.0f, 1.0f);
    rings.push_back({{0.0f, y, z}, 0.5f * q.bodyWidth * k, 0.5f * (q.bodyHeight + sag) * k + 0.2f * q.hump * along,
                     B(kPelvis), B(kChest), w});
  }
  // A banded coat's stripes fall by where the body's facets lie along it: the coarse one keeps
  // every ring for them.
  s.Loft(Part::Body, rings, q.woolly > 0.0f ? 10 : 8, (q.marks & kMarkStripes) ? 0 : RingBit(2) | RingBit(4) | RingBit(5));
  // The hump over the withers, rising above the back's line and falling off towards the neck.
  if (q.hump >= 0.1f) {
    constexpr float kAlong[] = {-0.55f, -0.3f, -0.05f, 0.15f, 0.3f};  // of the body's length, from the chest
    constexpr float kRise[] = {0.25f, 0.8f, 1.0f, 0.75f, 0.3f};
    std::vector<Ring> hump;
    for (std::size_t i = 0; i < std::size(kAlong); ++i)
      hump.push_back({{0.0f, j.chest.y + 0.15f * q.bodyHeight, j.chest.z + kAlong[i] * q.bodyLength},
                      0.45f * q.bodyWidth * (0.75f + 0.25f * kRise[i]), (0.3f * q.bodyHeight + 0.8f * q.hump) * kRise[i],
                      B(kChest)});
    s.Loft(Part::Hump, hump, 7, RingBit(1) | RingBit(3));
  }
  // Wool: round tufts of a few sizes in staggered rows, bedded in the torso's surface from the rump
  // to the breast, over the back and down the flanks.
  if (q.woolly > 0.0f) {
    constexpr float kRowAngle[] = {-74.0f, -37.0f, 0.0f, 37.0f, 74.0f};  // degrees round from the top
    constexpr float kSize[] = {1.0f, 0.82f, 1.12f, 0.9f, 1.05f};
    constexpr int kPerRow = 6;
    for (int row = 0; row < static_cast<int>(std::size(kRowAngle)); ++row)
      for (int i = 0; i < kPerRow; ++i) {
        const float t = 0.1f + 0.8f * (static_cast<float>(i) + 0.5f * static_cast<float>(row % 2)) / static_cast<float>(kPerRow - 1);
        const float at = t * static_cast<float>(kRings - 1);
        const int r0 = std::min(static_cast<int>(at), kRings - 2);
        const Ring& a = rings[static_cast<std::size_t>(r0)];
        const Ring& b = rings[static_cast<std::size_t>(r0 + 1)];
        const float f = at - static_cast<float>(r0);
        const Vec3 centre = glm::mix(a.centre, b.centre, f);
        const float rx = glm::mix(a.rx, b.rx, f), ry = glm::mix(a.ry, b.ry, f);
        const float angle = Radians(kRowAngle[row]);
        const float r = 0.3f * std::min(rx, ry) * q.woolly * kSize[static_cast<std::size_t>((i + 2 * row) % 5)];
        const Vec3 p = centre + Vec3(0.88f * rx * std::sin(angle), 0.88f * ry * std::cos(angle), 0.0f);
        s.Blob(Part::Wool, p, kForward, r, 2.0f * r, B(t < 0.5f ? kPelvis : kChest), 7);
      }
  }
}

void NeckAndHead(Sculptor& s, const QuadrupedParams& q, const Joints& j) {
  const float t = q.neckThickness;
  const Vec3 base = j.chest + Vec3(0.0f, 0.05f * q.bodyHeight, 0.05f * q.bodyHeight);
  s.Loft(Part::Neck,
         {{base, 0.55f * t * 1.3f, 0.5f * t * 1.5f, B(kChest)},
          {glm::mix(j.neck, j.head, 0.1f), 0.5f * t, 0.55f * t, B(kNeck), B(kChest), 0.7f},
          {glm::mix(j.neck, j.head, 0.75f), 0.45f * t, 0.48f * t, B(kNeck), B(kHead), 0.6f},
          {j.head + j.headDir * (0.1f * q.headLength), 0.42f * t, 0.45f * t, B(kHead)}},
         6, RingBit(2));
  // The skull from its back to the brow, then the snout, its nose and the jaw under it.
  const Vec3 d = j.headDir;
  const float hs = q.headSize;
  const Vec3 back = j.head - d * (0.3f * q.headLength) + Vec3(0.0f, 0.1f * hs, 0.0f);
  const Vec3 brow = j.brow;
  s.Loft(Part::Head,
         {{back, 0.32f * hs, 0.35f * hs, B(kHead)},
          {j.head + d * (0.05f * q.headLength) + Vec3(0.0f, 0.1f * hs, 0.0f), 0.5f * hs, 0.5f * hs, B(kHead)},
          {brow, 0.42f * hs, 0.38f * hs, B(kHead)}},
         7);
  // An overhanging muzzle swells at its end, over a lower jaw that stops short of it.
  const float o = q.muzzleOverhang;
  const Vec3 tip = j.snoutTip;
  s.Loft(Part::Snout,
         {{brow - d * (0.1f * q.headLength), 0.8f * q.snoutSize, 0.7f * q.snoutSize, B(kHead)},
          {glm::mix(brow, tip, 0.6f), (0.6f + 0.2f * o) * q.snoutSize, (0.55f + 0.2f * o) * q.snoutSize, B(kHead)},
          {tip, (0.45f + 0.4f * o) * q.snoutSize, (0.42f + 0.45f * o) * q.snoutSize, B(kHead)}},
         6, RingBit(1));
  s.Blob(Part::Nose, tip + d * ((0.02f + 0.35f * o) * q.snoutSize) + Vec3(0.0f, 0.12f * q.snoutSize, 0.0f), d,
         (0.28f + 0.15f * o) * q.snoutSize, 0.35f * q.snoutSize, B(kHead), 5);
  const Vec3 jawTip = tip - Vec3(0.0f, (0.45f + 0.35f * o) * q.snoutSize, 0.0f) - d * ((0.05f + 0.3f * o) * q.snoutLength);
  s.Loft(Part::Snout,
         {{j.jaw, 0.5f * q.snoutSize, 0.22f * q.snoutSize, B(kJaw)},
          {jawTip, 0.32f * q.snoutSize, 0.14f * q.snoutSize, B(kJaw)}},
         5);
  // The dewlap: a flap of skin hanging from the throat, thin from side to side.
  if (q.dewlap > 0.0f) {
    const Vec3 throat = j.head - d * (0.1f * q.headLength) - Vec3(0.0f, 0.3f * hs, 0.0f);
    const float l = q.dewlap;
    s.Loft(Part::Neck,
           {{throat, 0.16f * hs, 0.35f * l, B(kHead), B(kNeck), 0.5f},
            {throat - Vec3(0.0f, 0.5f * l, 0.02f * l), 0.1f * hs, 0.25f * l, B(kHead), B(kNeck), 0.5f},
            {throat - Vec3(0.0f, l, 0.05f * l), 0.07f * hs, 0.14f * l, B(kHead), B(kNeck), 0.5f}},
           5, RingBit(1));
  }
  for (float side : {-1.0f, 1.0f}) {
    // An eye is a dot under a pixel wide wherever the coarse mesh is drawn.
    const Vec3 eye = j.head + d * (0.32f * q.headLength) + Vec3(side * 0.36f * hs, 0.16f * hs, 0.0f);
    if (!s.Coarse()) s.Blob(Part::Eye, eye, kRight * side, 0.1f * hs, 0.1f * hs, B(kHead), 5);
    const Vec3 root = j.head + Vec3(side * 0.28f * hs, 0.38f * hs, -0.05f * q.headLength);
    const float tilt = Radians(q.earTilt);
    const Vec3 up = glm::normalize(Vec3(side * std::sin(tilt), std::cos(tilt), -0.35f));
    s.Loft(Part::Ear,
           {{root, 0.5f * q.earWidth, 0.25f * q.earWidth, B(kHead)},
            {root + up * (0.55f * q.earLength), 0.45f * q.earWidth, 0.18f * q.earWidth, B(kHead)},
            {root + up * q.earLength, 0.08f * q.earWidth, 0.05f * q.earWidth, B(kHead)}},
           4);
  }
}

// A horn as a tapering chain of rings through `path` (model frame), on the head bone.
void HornChain(Sculptor& s, const std::vector<Vec3>& path, float r0, float r1, bool flat = false) {
  std::vector<Ring> rings;
  for (std::size_t i = 0; i < path.size(); ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(path.size() - 1);
    const float r = glm::mix(r0, r1, t);
    rings.push_back({path[i], flat ? r * 3.0f : r, r, B(kHead)});
  }
  // A long curl keeps every other ring in the coarse mesh.
  RingMask drops = 0;
  if (path.size() >= 7)
    for (std::size_t i = 1; i + 1 < path.size(); i += 2) drops |= RingBit(static_cast<int>(i));
  s.Loft(Part::Horn, rings, 5, drops);
}

void AddHorns(Sculptor& s, const QuadrupedParams& q, const Joints& j) {
  const float h = q.hornSize;
  for (float side : {-1.0f, 1.0f}) {
    const Vec3 root = j.head + Vec3(side * 0.18f * q.headSize, 0.42f * q.headSize, 0.0f);
    auto at = [&](float x, float y, float z) { return root + Vec3(side * x, y, z) * h; };
    switch (q.horns) {
      case Horns::None: return;
      case Horns::Curved:  // long scimitar horns sweeping back
        HornChain(s, {at(0, 0, 0.05f), at(0.04f, 0.35f, -0.05f), at(0.08f, 0.62f, -0.3f), at(0.1f, 0.72f, -0.62f),
                      at(0.1f, 0.62f, -0.9f)},
                  0.07f * h, 0.015f * h);
        break;
      case Horns::Curled: {  // a ram's curl: back, down and forward round the ear, tightening
        std::vector<Vec3> curl;
        for (int k = 0; k <= 12; ++k) {
          const float t = static_cast<float>(k) / 12.0f;
          const float radius = 0.32f * (1.0f - 0.45f * t), turn = 1.3f * kPi * t;
          curl.push_back(at(0.1f + 0.3f * t, radius * std::cos(turn) - 0.3f, -radius * std::sin(turn) - 0.08f * t));
        }
        HornChain(s, curl, 0.13f * h, 0.04f * h);
        break;
      }
      case Horns::Antlers: {  // a branching rack with three tines
        HornChain(s, {at(0, 0, 0), at(0.18f, 0.35f, -0.05f), at(0.35f, 0.7f, -0.02f), at(0.42f, 1.0f, 0.1f)}, 0.05f * h,
                  0.015f * h);
        HornChain(s, {at(0.12f, 0.25f, -0.04f), at(0.14f, 0.45f, 0.2f)}, 0.03f * h, 0.01f * h);
        HornChain(s, {at(0.3f, 0.6f, -0.03f), at(0.2f, 0.85f, -0.2f)}, 0.025f * h, 0.01f * h);
        HornChain(s, {at(0.38f, 0.85f, 0.03f), at(0.55f, 1.0f, 0.0f)}, 0.02f * h, 0.008f * h);
        break;
      }
      case Horns::Palmate: {  // a short beam out to a broad palm, points along its outer edge
        HornChain(s, {at(0, 0, 0), at(0.12f, 0.04f, -0.01f), at(0.22f, 0.08f, -0.02f)}, 0.055f * h, 0.045f * h);
        // The palm's plane: outward and a little up (u), up and back (v).
        auto palm = [&](float u, float v) { return at(0.18f + 0.92f * u, 0.06f + 0.38f * u + 0.75f * v, -0.02f - 0.6f * v); };
        constexpr float kOutline[][2] = {{0.0f, 0.0f},    {0.3f, -0.06f}, {0.55f, -0.03f}, {0.74f, 0.04f},
                                         {0.6f, 0.12f},   {0.8f, 0.22f},  {0.62f, 0.26f},  {0.76f, 0.38f},
                                         {0.55f, 0.4f},   {0.6f, 0.55f},  {0.44f, 0.47f},  {0.38f, 0.6f},
                                         {0.28f, 0.45f},  {0.1f, 0.28f}};
        std::vector<Vec3> outline;
        for (const auto& p : kOutline) outline.push_back(palm(p[0], p[1]));
        const Vec3 normal = glm::normalize(glm::cross(palm(1.0f, 0.0f) - palm(0.0f, 0.0f), palm(0.0f, 1.0f) - palm(0.0f, 0.0f)));
        s.Slab(Part::Horn, outline, normal, 0.04f * h, B(kHead));
        break;
      }
    }
  }
}

void Legs(Sculptor& s, const QuadrupedParams& q, const Joints& j) {
  for (int leg = 0; leg < 4; ++leg) {
    const int upper = kLegUpper[leg];
    const Vec3 hip = j.hip[leg];
    const float len = j.length[leg];
    const float t = q.legThickness;
    const bool hind = leg >= 2;
    const auto u = B(upper), l = B(upper + 1);
    const Vec3 down(0.0f, -1.0f, 0.0f);
    // The thigh's ring only rounds it off; the ankle's carries the socks' edge.
    const bool socks = (q.marks & kMarkSocks) != 0;
    s.Loft(Part::Leg,
           {{hip + Vec3(0.0f, 0.3f * q.bodyHeight, 0.0f), (hind ? 1.2f : 1.0f) * t, (hind ? 1.6f : 1.3f) * t, u},
            {hip + down * (0.2f * len), (hind ? 1.0f : 0.85f) * t, (hind ? 1.25f : 1.0f) * t, u},
            {hip + down * (0.5f * len), 0.62f * t, 0.7f * t, l, u, 0.5f},
            {hip + down * (0.85f * len), 0.5f * t, 0.5f * t, l},
            {hip + down * (0.97f * len) + Vec3(0.0f, 0.0f, 0.15f * t), 0.6f * t, 0.55f * t, l}},
           6, RingBit(1) | (socks ? 0 : RingBit(3)));
  }
}

void Tail(Sculptor& s, const QuadrupedParams& q, const Joints& j) {
  const float pitch = Radians(q.tailPitch);
  const Vec3 d0(0.0f, std::sin(pitch), -std::cos(pitch));
  const Vec3 d1 = glm::normalize(d0 + Vec3(0.0f, -0.5f, 0.0f));
  const float t = q.tailThickness;
  const float l = q.tailLength;
  // A tail hardly longer than it is thick is a round puff (a rabbit's scut, a bear's stub).
  if (IsPuff(q)) {
    s.Blob(Part::Tail, j.tail + d0 * (0.45f * t), d0, 0.6f * t, 1.1f * t, B(kTail), 6);
    return;
  }
  const Vec3 a = j.tail, b = a + d0 * (0.4f * l), c = b + d1 * (0.6f * l);
  s.Loft(Part::Tail,
         {{a, 0.5f * t, 0.5f * t, B(kTail)}, {b, 0.7f * t, 0.75f * t, B(kTail)}, {glm::mix(b, c, 0.5f), 0.65f * t, 0.7f * t, B(kTail)},
          {c, 0.2f * t, 0.2f * t, B(kTail)}},
         5, RingBit(2));  // the coarse tail runs straight from its bend to its tip
}

}  // namespace

CreatureMesh BuildQuadruped(const QuadrupedParams& params, Detail detail) {
  CreatureMesh mesh;
  mesh.params = params;
  const Joints joints = PlaceJoints(params);
  mesh.skeleton = MakeSkeleton(joints);
  Sculptor s(params, joints, detail, mesh);
  Torso(s, params, joints);
  NeckAndHead(s, params, joints);
  AddHorns(s, params, joints);
  Legs(s, params, joints);
  Tail(s, params, joints);
  mesh.boundsMin = Vec3(1e9f);
  mesh.boundsMax = Vec3(-1e9f);
  for (const SkinVertex& v : mesh.vertices) {
    mesh.boundsMin = glm::min(mesh.boundsMin, v.position);
    mesh.boundsMax = glm::max(mesh.boundsMax, v.position);
  }
  return mesh;
}

}  // namespace fh::art
