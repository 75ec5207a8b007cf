/*
 * Builds a fixed set of named models out of unit primitives and fits them to a requested size.
 * Each model function adds parts through the Builder, and Finish measures them, centres them and
 * fixes their matrices. Library keeps the finished models, FindModel looks them up by name, and
 * FitScale turns a model's measured size and a wanted size into a scale that limits distortion.
 */
#include "desktop/Models.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

namespace fh {

namespace {

using B = BaseMesh;

// Fixed colours shared by several models.
constexpr Color kBlack = Color::Rgb(25, 22, 20);
constexpr Color kGold = Color::Rgb(246, 196, 48);
constexpr Color kBark = Color::Rgb(104, 74, 48);

Color Shade(float f) { return {f, f, f, 1.0f}; }

// Builds a model in a frame with the feet at y = 0; Finish() centres it.
struct Builder {
  Model m;
  // The last value stored with a part marks it as taking the visual's colour; here the part's own
  // colour is just a grey factor, which may exceed 1 (1.12 on a treetop). Fixed stores false and a
  // full colour instead.
  Builder& Tint(B mesh, Vec3 c, Vec3 s, float shade = 1.0f, Vec3 euler = Vec3(0.0f)) {
    m.parts.push_back({mesh, c, s, euler, Shade(shade), true});
    return *this;
  }
  Builder& Fixed(B mesh, Vec3 c, Vec3 s, Color color, Vec3 euler = Vec3(0.0f)) {
    m.parts.push_back({mesh, c, s, euler, color, false});
    return *this;
  }
  // Two parts mirrored in x.
  Builder& TintPair(B mesh, Vec3 c, Vec3 s, float shade = 1.0f, Vec3 euler = Vec3(0.0f)) {
    Tint(mesh, c, s, shade, euler);
    // Mirroring in x keeps the turn about x and reverses those about y and z: the ghost's arm at
    // {0, 20, -30} gets a partner at {0, -20, 30}.
    return Tint(mesh, {-c.x, c.y, c.z}, s, shade, {euler.x, -euler.y, -euler.z});
  }
  Builder& FixedPair(B mesh, Vec3 c, Vec3 s, Color color, Vec3 euler = Vec3(0.0f)) {
    Fixed(mesh, c, s, color, euler);
    return Fixed(mesh, {-c.x, c.y, c.z}, s, color, {euler.x, -euler.y, -euler.z});
  }
  Builder& Eyes(float x, float y, float z, float r = 0.05f, Color color = kBlack) {
    return FixedPair(B::Sphere, {x, y, z}, Vec3(r), color);
  }
  // Must come last, after at least one part has been added: the bounds start inverted and only
  // parts bring them into order. Each part is measured by the eight corners of its turned box, so
  // a tilted sphere counts as slightly larger than it looks.
  Model Finish(bool spins = false, bool floats = false) {
    Vec3 lo(1e9f), hi(-1e9f);
    for (const ModelPart& p : m.parts) {
      const Quat q = FromEulerDegrees(p.euler);
      for (int i = 0; i < 8; ++i) {
        const Vec3 corner((i & 1 ? 0.5f : -0.5f) * p.scale.x, (i & 2 ? 0.5f : -0.5f) * p.scale.y,
                          (i & 4 ? 0.5f : -0.5f) * p.scale.z);
        const Vec3 w = p.center + q * corner;
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
      }
    }
    const Vec3 mid = (lo + hi) * 0.5f;
    for (ModelPart& p : m.parts) {
      // The centre has to move before the matrix is built from it. The matrix scales first, then
      // turns, then places, so a part's scale runs along its own axes.
      p.center -= mid;
      p.local = glm::translate(glm::mat4(1.0f), p.center) * glm::mat4_cast(FromEulerDegrees(p.euler)) *
                glm::scale(glm::mat4(1.0f), p.scale);
    }
    // For the coin this is (0.8, 0.8, 0.17): the turned discs give width and height, the bar in
    // the middle the depth.
    m.nominal = hi - lo;
    m.spins = spins;
    m.floats = floats;
    return m;
  }
};

Model Tree() {
  Builder b;
  // A part is placed by its middle, so a trunk 2.8 high sits at y = 1.4 to stand on the ground.
  b.Fixed(B::Cylinder, {0, 1.4f, 0}, {0.38f, 2.8f, 0.38f}, kBark)
      .Fixed(B::Cylinder, {0.35f, 2.6f, 0}, {0.12f, 0.9f, 0.12f}, kBark, {0, 0, -50})
      .Tint(B::Sphere, {0, 3.7f, 0}, {2.7f, 2.3f, 2.7f})
      .Tint(B::Sphere, {0.7f, 4.5f, 0.3f}, {1.8f, 1.6f, 1.8f}, 1.12f)
      .Tint(B::Sphere, {-0.8f, 4.1f, -0.4f}, {1.7f, 1.5f, 1.7f}, 0.9f)
      .Tint(B::Sphere, {0.2f, 3.2f, 0.9f}, {1.5f, 1.2f, 1.5f}, 0.95f);
  return b.Finish();
}

Model Pine() {
  Builder b;
  // The cones overlap so that no gap shows: they span 1.0 to 3.4, 2.35 to 4.45 and 3.6 to 5.4, and
  // the trunk ends at 1.4 inside the lowest.
  b.Fixed(B::Cylinder, {0, 0.7f, 0}, {0.30f, 1.4f, 0.30f}, kBark)
      .Tint(B::Cone, {0, 2.2f, 0}, {2.6f, 2.4f, 2.6f}, 0.85f)
      .Tint(B::Cone, {0, 3.4f, 0}, {2.0f, 2.1f, 2.0f}, 1.0f)
      .Tint(B::Cone, {0, 4.5f, 0}, {1.3f, 1.8f, 1.3f}, 1.12f);
  return b.Finish();
}

Model Rock() {
  Builder b;
  b.Tint(B::Sphere, {0, 0.36f, 0}, {1.3f, 0.8f, 1.05f})
      .Tint(B::Sphere, {0.45f, 0.46f, 0.22f}, {0.75f, 0.7f, 0.7f}, 1.1f)
      .Tint(B::Cube, {-0.38f, 0.30f, -0.18f}, {0.62f, 0.5f, 0.6f}, 0.85f, {18, 35, 12})
      .Tint(B::Sphere, {-0.1f, 0.62f, 0.12f}, {0.6f, 0.35f, 0.5f}, 1.18f);
  return b.Finish();
}

Model Ghost() {
  Builder b;
  b.Tint(B::Cone, {0, 0.65f, 0}, {0.95f, 1.1f, 0.95f})
      .Tint(B::Sphere, {0, 1.22f, 0}, {0.78f, 0.78f, 0.78f})
      .TintPair(B::Sphere, {0.30f, 0.78f, 0.22f}, {0.34f, 0.14f, 0.14f}, 0.95f, {0, 20, -30})
      .Eyes(0.14f, 1.30f, 0.34f, 0.12f, Color::Rgb(30, 30, 60))
      .Fixed(B::Sphere, {0, 1.08f, 0.37f}, {0.14f, 0.18f, 0.06f}, Color::Rgb(30, 30, 60));
  return b.Finish(false, true);
}

Model Plant() {
  Builder b;
  b.Tint(B::Cylinder, {0, 0.30f, 0}, {0.04f, 0.60f, 0.04f}, 0.8f);
  for (int i = 0; i < 6; ++i) {
    const float yaw = static_cast<float>(i) * 60.0f;
    const float r = glm::radians(yaw);
    // The same angle sets a leaf's place and its yaw, so its long z side points away from the
    // stem. Odd leaves sit 0.03 higher and are lighter.
    b.Tint(B::Sphere, {std::sin(r) * 0.18f, 0.14f + 0.03f * static_cast<float>(i % 2), std::cos(r) * 0.18f},
           {0.14f, 0.04f, 0.40f}, i % 2 ? 1.1f : 0.9f, {-25, yaw, 0});
  }
  b.Fixed(B::Sphere, {0, 0.64f, 0}, Vec3(0.16f), Color::Rgb(250, 210, 60));
  for (int i = 0; i < 5; ++i) {
    const float r = glm::radians(static_cast<float>(i) * 72.0f);
    b.Fixed(B::Sphere, {std::sin(r) * 0.11f, 0.64f, std::cos(r) * 0.11f}, {0.12f, 0.05f, 0.12f},
            Color::Rgb(236, 96, 140));
  }
  return b.Finish();
}

Model Coin() {
  Builder b;
  // The discs are turned 90 degrees about x to face along z. Their depths grow from 0.10 to 0.14
  // to 0.17, so each layer stands out from the one before on both faces.
  b.Fixed(B::Cylinder, {0, 0.5f, 0}, {0.8f, 0.10f, 0.8f}, kGold, {90, 0, 0})
      .Fixed(B::Cylinder, {0, 0.5f, 0}, {0.56f, 0.14f, 0.56f}, Color::Rgb(255, 222, 90), {90, 0, 0})
      .Fixed(B::Cube, {0, 0.5f, 0}, {0.10f, 0.36f, 0.17f}, Color::Rgb(214, 160, 30));
  return b.Finish(true, true);
}

// The power: a glowing orb in the visual's colour girt by a pale ring, turning and bobbing.
Model Orb() {
  Builder b;
  b.Tint(B::Sphere, {0, 0.5f, 0}, Vec3(0.8f))
      .Fixed(B::Cylinder, {0, 0.5f, 0}, {1.0f, 0.06f, 1.0f}, Color::Rgb(235, 245, 255), {20, 0, 0})
      .Fixed(B::Sphere, {0, 0.5f, 0.0f}, Vec3(0.42f), Color::Rgb(240, 250, 255));
  return b.Finish(true, true);
}

Model Chest() {
  Builder b;
  // The lid is a cylinder laid along x, so its 0.40 becomes height: centred on the box's top at
  // 0.60, it rises to 0.80. The gold bands are 0.04 deeper than the box and so show on both sides.
  b.Tint(B::Cube, {0, 0.30f, 0}, {1.0f, 0.60f, 0.70f})
      .Tint(B::Cylinder, {0, 0.60f, 0}, {0.40f, 1.0f, 0.70f}, 1.12f, {0, 0, 90})
      .FixedPair(B::Cube, {0.36f, 0.40f, 0}, {0.08f, 0.82f, 0.74f}, kGold)
      .Fixed(B::Cube, {0, 0.52f, 0.36f}, {0.16f, 0.20f, 0.05f}, kGold)
      .Fixed(B::Cube, {0, 0.48f, 0.385f}, {0.05f, 0.07f, 0.02f}, kBlack);
  return b.Finish();
}

const std::map<std::string, Model, std::less<>>& Library() {
  // Built once, on the first call, and never changed afterwards, so the pointers FindModel hands
  // out stay valid while the program runs.
  static const std::map<std::string, Model, std::less<>> models = {
      {"tree", Tree()},   {"pine", Pine()}, {"rock", Rock()}, {"ghost", Ghost()},
      {"plant", Plant()}, {"coin", Coin()}, {"chest", Chest()}, {"orb", Orb()},
  };
  return models;
}

}  // namespace

const Model* FindModel(std::string_view name) {
  const auto& lib = Library();
  // The map's std::less<> lets a string_view be looked up without making a std::string. The match
  // is exact, including case.
  auto it = lib.find(name);
  return it == lib.end() ? nullptr : &it->second;
}

Vec3 ModelScale(const Model& model, const Vec3& size) { return FitScale(model.nominal, size); }

Vec3 FitScale(const Vec3& nominal, const Vec3& size) {
  // Both floors keep the numbers above zero: the first guards the division, the second the mean
  // and the limits when a wanted side is zero or negative.
  Vec3 ratio = size / glm::max(nominal, Vec3(1e-4f));
  ratio = glm::max(ratio, Vec3(1e-4f));
  const float mean = std::cbrt(ratio.x * ratio.y * ratio.z);
  constexpr float kSpread = 1.4f;
  // Each axis may differ from the geometric mean by a factor of 1.4 at most. A nominal (1, 1, 1)
  // asked to be (8, 1, 1) has mean 2 and limits of about 1.43 and 2.8, giving (2.8, 1.43, 1.43),
  // so the result can miss the wanted size.
  return glm::clamp(ratio, Vec3(mean / kSpread), Vec3(mean * kSpread));
}

}  // namespace fh
