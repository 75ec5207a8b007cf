#include "art/Trees.h"

// Sections: [Shapes] the low-poly pieces plants are made of · [Plants] the species.
#include <cmath>

#include <glm/geometric.hpp>

#include "art/Noise.h"

namespace fh::art {

namespace {

constexpr float kTau = 6.2831853f;

// A facet's colour: the base shade brightened or darkened a little, so flat facets read as
// separate planes under soft light.
Vec3 Vary(const Vec3& c, std::uint32_t seed, int i, float amount) {
  const float k = 1.0f + amount * (Hash01(i, 7, seed) * 2.0f - 1.0f);
  return glm::clamp(c * k, Vec3(0.0f), Vec3(1.0f));
}

// ---- [Shapes] -------------------------------------------------------------------------------

// A `sides`-sided tube from radius r0 at y0 to r1 at y1, around (x, z), with its caps.
void Tube(ArtMesh& m, Vec3 base, float y0, float y1, float r0, float r1, int sides, const Vec3& color,
          std::uint32_t seed, float turn = 0.0f) {
  for (int i = 0; i < sides; ++i) {
    const float a0 = turn + kTau * static_cast<float>(i) / static_cast<float>(sides);
    const float a1 = turn + kTau * static_cast<float>(i + 1) / static_cast<float>(sides);
    const Vec3 d0(std::cos(a0), 0.0f, std::sin(a0)), d1(std::cos(a1), 0.0f, std::sin(a1));
    const Vec3 b0 = base + d0 * r0 + Vec3(0, y0, 0), b1 = base + d1 * r0 + Vec3(0, y0, 0);
    const Vec3 t0 = base + d0 * r1 + Vec3(0, y1, 0), t1 = base + d1 * r1 + Vec3(0, y1, 0);
    const Vec3 c = Vary(color, seed, i, 0.08f);
    m.Triangle(b0, t0, t1, c);
    m.Triangle(b0, t1, b1, c);
    m.Triangle(base + Vec3(0, y1, 0), t0, t1, c);
    m.Triangle(base + Vec3(0, y0, 0), b1, b0, c);
  }
}

// A cone of `sides` facets from a jagged rim at y0 (radius r) to a tip at y1; its underside closed.
void Cone(ArtMesh& m, Vec3 base, float y0, float y1, float r, int sides, const Vec3& color, std::uint32_t seed,
          float turn) {
  const Vec3 tip = base + Vec3(0, y1, 0), centre = base + Vec3(0, y0 + 0.15f * (y1 - y0), 0);
  std::vector<Vec3> rim;
  for (int i = 0; i < sides; ++i) {
    const float a = turn + kTau * static_cast<float>(i) / static_cast<float>(sides);
    const float rr = r * (0.82f + 0.3f * Hash01(i, 1, seed));
    const float dy = (y1 - y0) * 0.08f * (Hash01(i, 2, seed) - 0.5f);
    rim.push_back(base + Vec3(std::cos(a) * rr, y0 + dy, std::sin(a) * rr));
  }
  for (int i = 0; i < sides; ++i) {
    const Vec3& a = rim[static_cast<std::size_t>(i)];
    const Vec3& b = rim[static_cast<std::size_t>((i + 1) % sides)];
    m.Triangle(a, tip, b, Vary(color, seed, i, 0.12f));
    m.Triangle(a, b, centre, Vary(color * 0.7f, seed, i, 0.05f));
  }
}

// A lumpy ball: an octahedron split once (32 facets), each corner pushed in or out by noise.
void Blob(ArtMesh& m, Vec3 centre, Vec3 radius, const Vec3& color, std::uint32_t seed, float lumps = 0.22f) {
  const Vec3 axes[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  auto push = [&](Vec3 d) {
    d = glm::normalize(d);
    const float k = 1.0f + lumps * (ValueNoise(d.x * 2.1f + 5.0f, d.z * 2.1f + d.y * 1.7f + 5.0f, seed) - 0.5f) * 2.0f;
    return centre + d * radius * k;
  };
  int face = 0;
  for (int sy : {2, 3})
    for (int sx : {0, 1})
      for (int sz : {4, 5}) {
        Vec3 a = axes[sx], b = axes[sy], c = axes[sz];
        // Keep every face wound outwards.
        if (glm::dot(glm::cross(b - a, c - a), a + b + c) < 0.0f) std::swap(b, c);
        const Vec3 ab = a + b, bc = b + c, ca = c + a;
        const Vec3 tris[4][3] = {{a, ab, ca}, {ab, b, bc}, {ca, bc, c}, {ab, bc, ca}};
        for (const auto& t : tris) {
          // Facets facing down sit in the crown's own shade.
          const float up = glm::normalize(t[0] + t[1] + t[2]).y;
          const Vec3 shade = color * (0.78f + 0.22f * (up * 0.5f + 0.5f));
          m.Triangle(push(t[0]), push(t[1]), push(t[2]), Vary(shade, seed, face++, 0.1f));
        }
      }
}

// A thin blade from (x, z) leaning along `lean`, both faces.
void Blade(ArtMesh& m, Vec3 root, Vec3 lean, float width, float height, const Vec3& color) {
  const Vec3 side = glm::normalize(glm::cross(Vec3(0, 1, 0), lean + Vec3(1e-3f, 0, 0))) * (0.5f * width);
  const Vec3 tip = root + Vec3(0, height, 0) + lean;
  m.Triangle(root - side, tip, root + side, color);
  m.Triangle(root + side, tip, root - side, color * 0.9f);
}

}  // namespace

// ---- [Plants] -------------------------------------------------------------------------------

ArtMesh MakeTree(TreeSpecies species, const Biome& biome, std::uint32_t seed) {
  ArtMesh m;
  const Vec3 foliage = biome.foliage[static_cast<std::size_t>(species)];
  const float turn = Hash01(1, 1, seed) * kTau;
  switch (species) {
    case TreeSpecies::Pine: {
      // A short trunk under four stacked tiers, each narrower and turned from the one below.
      Tube(m, Vec3(0), 0.0f, 2.2f, 0.32f, 0.22f, 6, biome.bark, seed);
      const float tiers[4][3] = {{1.4f, 4.6f, 2.3f}, {3.0f, 6.3f, 1.85f}, {4.6f, 7.9f, 1.4f}, {6.1f, 9.4f, 0.95f}};
      for (int t = 0; t < 4; ++t)
        Cone(m, Vec3(0), tiers[t][0], tiers[t][1], tiers[t][2], 8, Vary(foliage, seed, 40 + t, 0.06f), seed + t,
             turn + 0.4f * static_cast<float>(t));
      break;
    }
    case TreeSpecies::Broadleaf: {
      // A stout trunk forking into two limbs; a crown of overlapping lumps, the lower ones wider.
      Tube(m, Vec3(0), 0.0f, 3.4f, 0.42f, 0.28f, 7, biome.bark, seed);
      Tube(m, Vec3(0.35f, 0, 0.1f), 3.0f, 5.0f, 0.18f, 0.1f, 5, biome.bark, seed + 1);
      Tube(m, Vec3(-0.3f, 0, -0.15f), 3.0f, 4.8f, 0.16f, 0.1f, 5, biome.bark, seed + 2);
      const int lumps = 5;
      for (int i = 0; i < lumps; ++i) {
        const float a = turn + kTau * static_cast<float>(i) / static_cast<float>(lumps);
        const float r = 1.0f + 0.4f * Hash01(i, 3, seed);
        Blob(m, Vec3(std::cos(a) * 1.1f, 4.6f + 0.5f * Hash01(i, 4, seed), std::sin(a) * 1.1f), Vec3(r * 1.15f, r, r * 1.15f),
             Vary(foliage, seed, i, 0.08f), seed + 10 + i);
      }
      Blob(m, Vec3(0.0f, 6.0f, 0.0f), Vec3(1.4f, 1.2f, 1.4f), foliage * 1.08f, seed + 20);
      break;
    }
    case TreeSpecies::Birch: {
      // A slim pale trunk ringed with dark marks, a narrow crown of three lumps up its length.
      const int rings = 6;
      for (int i = 0; i < rings; ++i) {
        const float y0 = 7.0f * static_cast<float>(i) / rings, y1 = 7.0f * static_cast<float>(i + 1) / rings;
        const Vec3 c = (i % 2 == 1) ? biome.barkBirch * 0.35f : biome.barkBirch;
        Tube(m, Vec3(0), y0, y1, 0.2f - 0.015f * static_cast<float>(i), 0.2f - 0.015f * static_cast<float>(i + 1), 6, c, seed + i);
      }
      const float crown[3][4] = {{0.3f, 4.4f, 0.0f, 1.05f}, {-0.25f, 5.7f, 0.2f, 0.95f}, {0.05f, 6.9f, -0.1f, 0.75f}};
      for (int i = 0; i < 3; ++i)
        Blob(m, Vec3(crown[i][0], crown[i][1], crown[i][2]), Vec3(crown[i][3], crown[i][3] * 1.3f, crown[i][3]),
             Vary(foliage, seed, i, 0.1f), seed + 30 + i, 0.28f);
      break;
    }
    case TreeSpecies::Count: break;
  }
  m.FitUnitBox();
  return m;
}

ArtMesh MakeBush(const Biome& biome, std::uint32_t seed) {
  ArtMesh m;
  for (int i = 0; i < 3; ++i) {
    const float a = kTau * (static_cast<float>(i) / 3.0f + Hash01(i, 5, seed) * 0.2f);
    Blob(m, Vec3(std::cos(a) * 0.45f, 0.45f, std::sin(a) * 0.45f), Vec3(0.62f, 0.5f, 0.62f),
         Vary(biome.bush, seed, i, 0.1f), seed + i);
  }
  m.FitUnitBox();
  return m;
}

ArtMesh MakeRock(const Biome& biome, std::uint32_t seed) {
  ArtMesh m;
  Blob(m, Vec3(0), Vec3(1.0f, 0.7f, 0.9f), biome.rock, seed, 0.35f);
  Blob(m, Vec3(0.7f, -0.2f, 0.4f), Vec3(0.5f, 0.4f, 0.5f), biome.rock * 0.9f, seed + 1, 0.35f);
  m.FitUnitBox();
  return m;
}

ArtMesh MakeGrassTuft(const Biome& biome, std::uint32_t seed) {
  ArtMesh m;
  const int blades = 7;
  for (int i = 0; i < blades; ++i) {
    const float a = kTau * Hash01(i, 8, seed);
    const Vec3 root(std::cos(a) * 0.06f, 0.0f, std::sin(a) * 0.06f);
    const Vec3 lean = Vec3(std::cos(a), 0.0f, std::sin(a)) * (0.05f + 0.08f * Hash01(i, 9, seed));
    // Lighter than the ground it stands on, so tufts read against it.
    const Vec3 c = glm::mix(biome.grass, biome.grassDry, Hash01(i, 10, seed)) * 1.35f;
    Blade(m, root, lean, 0.08f, 0.22f + 0.14f * Hash01(i, 11, seed), glm::clamp(c, Vec3(0.0f), Vec3(1.0f)));
  }
  return m;
}

ArtMesh MakeFlower(const Biome& biome, std::uint32_t seed) {
  ArtMesh m;
  Blade(m, Vec3(0), Vec3(0.03f, 0, 0.02f), 0.03f, 0.34f, biome.grass);
  const Vec3 head(0.03f, 0.36f, 0.02f);
  for (int i = 0; i < 5; ++i) {
    const float a0 = kTau * static_cast<float>(i) / 5.0f, a1 = a0 + kTau / 10.0f;
    const Vec3 p0 = head + Vec3(std::cos(a0), 0.02f, std::sin(a0)) * 0.07f;
    const Vec3 p1 = head + Vec3(std::cos(a1), 0.02f, std::sin(a1)) * 0.07f;
    const Vec3 petal = Vary(biome.flower, seed, 0, 0.2f);
    m.Triangle(head, p1, p0, petal);
    m.Triangle(head, p0, p1, petal * 0.85f);
  }
  return m;
}

}  // namespace fh::art
