#include "scenes/NightBackdrop.h"

#include <cmath>
#include <string>

#include "scenes/SceneKit.h"

namespace fh::kit {

namespace {

constexpr int kStars = 36;
// Day light times this reads as moonlight: blue, and dark enough for the moon to lead.
constexpr Color kMoonlight{0.30f, 0.38f, 0.66f, 1.0f};

float StarScatter(int i, float salt) {
  const float s = std::sin(static_cast<float>(i) * 91.17f + salt * 37.71f) * 24634.6345f;
  return s - std::floor(s);
}

}  // namespace

GameObject* NightBackdrop(Engine& e, GameObject* parent) {
  GameObject* root = Mark(e, parent, "NightBackdrop", RectTransform::Stretch(), kNightSky);
  Mark(e, root, "Shot", RectTransform::Stretch(), kMoonlight, true, "shot:moonwolf");
  // Stars over the upper sky, a few brighter than the rest; none under the moon's halo.
  for (int i = 0; i < kStars; ++i) {
    const Vec2 at{0.03f + 0.94f * StarScatter(i, 1.0f), 0.70f + 0.28f * StarScatter(i, 2.0f)};
    if (std::abs(at.x - 0.8f) < 0.09f && std::abs(at.y - 0.8f) < 0.16f) continue;
    const float size = 2.5f + 3.5f * StarScatter(i, 3.0f);
    Mark(e, root, "Star" + std::to_string(i), At(at, {0, 0}, {size, size}), kStar.WithAlpha(0.45f + 0.5f * StarScatter(i, 4.0f)),
         true, i % 7 == 0 ? "star" : "circle");
  }
  Mark(e, root, "MoonHalo", At({0.8f, 0.8f}, {0, 0}, {260, 260}), kMoon.WithAlpha(0.10f), true, "circle");
  Mark(e, root, "MoonGlow", At({0.8f, 0.8f}, {0, 0}, {170, 170}), kMoon.WithAlpha(0.18f), true, "circle");
  Mark(e, root, "Moon", At({0.8f, 0.8f}, {0, 0}, {110, 110}), kMoon, true, "circle");
  // Two faint shadows on the moon's face.
  Mark(e, root, "MoonMare1", At({0.8f, 0.8f}, {-18, 14}, {34, 26}), Color::Rgb(200, 196, 176, 0.6f), true, "circle");
  Mark(e, root, "MoonMare2", At({0.8f, 0.8f}, {20, -18}, {24, 20}), Color::Rgb(206, 202, 182, 0.6f), true, "circle");
  return root;
}

}  // namespace fh::kit
