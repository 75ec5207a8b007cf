// The shadow under an animal as a player sees it, drawn by the real renderer in a hidden window:
// the wolf alone on a green field, seen from behind and above. At LOW its blob shadow, and at HIGH
// the shadow map (asked for on a software renderer too), darken the ground round it by a clear
// margin; the shadow map's shadow falls on the side away from the sun, the blob round the feet.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <glm/glm.hpp>

#include "art/Biome.h"
#include "desktop/FrontEnd.h"
#include "desktop/SceneView.h"
#include "desktop/Screenshot.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ProgressStore.h"
#include "scenes/SceneKit.h"
#include "tests/support/TempDir.h"
#include "tests/desktop/ShotsDir.h"

namespace fh {
namespace {

void BuildField(Engine& e) {
  kit::Prop(e, nullptr, "Ground", Shape::Plane, {200, 0, 200}, Color::Rgb(110, 170, 80), {0, 0, 0});
  GameObject* wolf = kit::Prop(e, nullptr, "Wolf", Shape::Model, {0.8f, 1.0f, 1.6f}, Color::Rgb(150, 150, 150), {0, 0.5f, 0}, 0, "wolf");
  wolf->SetActive(false);
  GameObject* cam = e.CreateObject("Main Camera");
  cam->AddComponent<Camera>(40.0f, 0.3f, 300.0f, true);
  cam->SetPosition({0, 3.5f, -4.5f});
  cam->LookAt({0, 0.2f, 0.5f});
}

struct Shadow {
  int pixels = 0;      // ground pixels darkened by the shadow's margin or more
  glm::vec2 centre{};  // their mean place on the screen
};

// Pixels of the field that the wolf's presence darkened by more than a third while keeping the
// ground's hue (green stays green: the grey coat is not counted).
Shadow FindShadow(const PixelImage& shot, const PixelImage& empty) {
  Shadow s;
  glm::vec2 sum(0.0f);
  for (int y = 0; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x) {
      const glm::vec3 e(empty.At(x, y, 0), empty.At(x, y, 1), empty.At(x, y, 2));
      const glm::vec3 c(shot.At(x, y, 0), shot.At(x, y, 1), shot.At(x, y, 2));
      const float ge = e.g, gc = c.g;
      if (ge < 40.0f || gc > 0.66f * ge) continue;
      const bool greenStill = c.g > c.r * 1.15f && c.g > c.b * 1.15f;
      if (!greenStill) continue;
      ++s.pixels;
      sum += glm::vec2(static_cast<float>(x), static_cast<float>(y));
    }
  if (s.pixels > 0) s.centre = sum / static_cast<float>(s.pixels);
  return s;
}

// Where a world point lands on a `w` x `h` screen (rows top down).
glm::vec2 OnScreen(const SceneView& view, const Vec3& p, int w, int h) {
  const glm::vec4 clip = view.Projection(static_cast<float>(w) / static_cast<float>(h)) * view.View() * glm::vec4(p, 1.0f);
  const glm::vec2 ndc = glm::vec2(clip) / clip.w;
  return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(w), (0.5f - ndc.y * 0.5f) * static_cast<float>(h)};
}

TEST(ShadowsWindow, TheWolfsShadowDarkensTheGroundAtLowAndHigh) {
  struct Case {
    int quality;
    const char* name;
  };
  for (const Case c : {Case{1, "low"}, Case{3, "high"}}) {
    SCOPED_TRACE(c.name);
    ProgressStore store;
    Engine engine(store, 7);
    engine.AddScene("field", BuildField);
    engine.StartScene(0);
    engine.SetQualityLevel(c.quality);
    const test::TempDir dir;
    FrontEndOptions options{dir.Path(), true, false};
    options.renderScale = 1.0f;
    options.fullLookOnCpu = true;
    FrontEnd fe(engine, options);
    if (!fe.Ready()) GTEST_SKIP() << "no OpenGL 3.3 context on this display";
    auto draw = [&] {
      engine.Step(1.0f / 60.0f);
      fe.Draw(1.0f);
      return fe.Capture();
    };
    const PixelImage empty = draw();
    engine.FindByPath("Wolf")->SetActive(true);
    draw();
    const PixelImage shot = draw();
    const std::filesystem::path shots = test::DesktopShotsDir();
    SavePng(shot, shots / (std::string("shadow-") + c.name + ".png"));

    const Shadow shadow = FindShadow(shot, empty);
    const int frame = shot.width * shot.height;
    EXPECT_GT(shadow.pixels, frame / 400) << "the ground round the wolf is darkened";
    const SceneView view = FindSceneView(engine);
    const glm::vec2 feet = OnScreen(view, {0, 0, 0}, shot.width, shot.height);
    if (c.quality == 1) {
      // The blob lies round the feet.
      EXPECT_LT(glm::length(shadow.centre - feet), 0.08f * static_cast<float>(shot.height));
    } else {
      // The shadow map's shadow is cast away from the sun.
      const Vec3 sun = art::BiomeForEnv(1).sunDir;
      const glm::vec2 away = OnScreen(view, -Vec3(sun.x, 0.0f, sun.z), shot.width, shot.height) - feet;
      EXPECT_GT(glm::dot(shadow.centre - feet, away), 0.0f) << "cast away from the sun";
    }
  }
}

}  // namespace
}  // namespace fh
