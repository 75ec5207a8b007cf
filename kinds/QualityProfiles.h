#pragma once
// The graphics quality levels: what the renderer spends at each, never what the game does. A
// level is one row; its number (the store's "Quality", the menu's button) is its place in the
// table from 1. Adding a level is a row here, its enum value, and its marker in the menu
// (menus/MainMenuScript), each checked below or there at compile time.
#include <algorithm>
#include <array>
#include <iterator>
#include <string_view>

namespace fh {

enum class Quality : int {
  Low = 1,
  Medium,
  High,
  kPastLast,  // one past the last level: the checks below count with it
};

enum class ShadowForm {
  Blobs,      // a soft dark footprint under each caster
  ShadowMap,  // the sun's depth map (blobs where the driver gives no shadow map)
};

enum class LightingForm {
  PerVertex,  // light and fog worked out at the corners (the ground's grain still per pixel)
  PerPixel,
};

struct QualityProfile {
  // Every field named in every row: a row missing one does not compile.
  constexpr QualityProfile(Quality level_, std::string_view label_, int samples_, ShadowForm shadows_,
                           LightingForm lighting_, float coverReach_, float drawDistanceShare_,
                           bool nearestGrainMipOnCpu_, float frameBudgetMs_)
      : level(level_), label(label_), samples(samples_), shadows(shadows_), lighting(lighting_),
        coverReach(coverReach_), drawDistanceShare(drawDistanceShare_), nearestGrainMipOnCpu(nearestGrainMipOnCpu_),
        frameBudgetMs(frameBudgetMs_) {}

  Quality level;
  std::string_view label;  // the menu's button
  int samples;             // multisampling per pixel (0: none)
  ShadowForm shadows;
  LightingForm lighting;
  float coverReach;        // metres around the camera strewn with grass tufts and flowers
  float drawDistanceShare; // of every draw distance of the camera (SceneView.h)
  // On a software renderer, the ground's grain is read from the nearest mip level instead of
  // blended between two (half the texel reads, for seams in a grain too fine to show them).
  bool nearestGrainMipOnCpu;
  // The frame time the window's 3D scale is chosen to keep under (RenderScale): 60 frames a
  // second at LOW; the higher levels trade some of it for their look.
  float frameBudgetMs;
};

inline constexpr QualityProfile kQualityProfiles[] = {
    {Quality::Low, "LOW", 0, ShadowForm::Blobs, LightingForm::PerVertex, 14.0f, 0.55f, true, 1000.0f / 60.0f},
    {Quality::Medium, "MED", 2, ShadowForm::ShadowMap, LightingForm::PerPixel, 20.0f, 0.8f, false, 1000.0f / 50.0f},
    {Quality::High, "HIGH", 4, ShadowForm::ShadowMap, LightingForm::PerPixel, 28.0f, 1.0f, false, 1000.0f / 45.0f},
};

inline constexpr int kQualityLevelCount = static_cast<int>(std::size(kQualityProfiles));

static_assert(static_cast<int>(Quality::kPastLast) - 1 == kQualityLevelCount,
              "every Quality has one row in kQualityProfiles and every row its Quality");
static_assert(
    [] {
      for (int i = 0; i < kQualityLevelCount; ++i)
        if (static_cast<int>(kQualityProfiles[i].level) != i + 1) return false;
      return true;
    }(),
    "kQualityProfiles holds the levels in order, the row of level N at place N");

// The row a level is drawn with: a level outside the table (a stored value out of range) is
// drawn as the nearest row.
constexpr const QualityProfile& QualityProfileOf(int level) {
  return kQualityProfiles[std::clamp(level, 1, kQualityLevelCount) - 1];
}

}  // namespace fh
