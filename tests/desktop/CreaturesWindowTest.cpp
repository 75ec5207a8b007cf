// The skinned creatures as a player sees them, drawn by the real renderer in a hidden window:
// each kind alone on a plain field, side on. Each draws (its outline covers a fair share of the
// frame), each outline differs from every other kind's, and walking moves its legs on the GPU. A
// far one is drawn with its coarse mesh, in a draw of its own beside the near ones'.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "art/Creatures.h"
#include "desktop/FrontEnd.h"
#include "desktop/GlApi.h"
#include "desktop/Screenshot.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ProgressStore.h"
#include "scenes/SceneKit.h"
#include "tests/support/CreatureKinds.h"
#include "tests/support/Outline.h"
#include "tests/support/TempDir.h"
#include "tests/desktop/ShotsDir.h"

namespace fh {
namespace {

const std::vector<const char*> kKinds = test::WolfAndAnimalKinds();

// A field `size` metres across, seen from a camera low beside it, and a hidden creature of model
// `model` on it for each of `names`, side on, every one in the same box.
void BuildField(Engine& e, float size, std::span<const char* const> names, const char* model, Color color) {
  kit::Prop(e, nullptr, "Ground", Shape::Plane, {size, 0, size}, Color::Rgb(110, 170, 80), {0, 0, 0});
  for (const char* name : names) {
    GameObject* o = kit::Prop(e, nullptr, name, Shape::Model, {1.0f, 1.0f, 1.6f}, color, {0, 0.5f, 0}, 0, model ? model : name);
    o->SetEulerAngles({0, 90, 0});
    o->SetActive(false);
  }
  GameObject* cam = e.CreateObject("Main Camera");
  cam->AddComponent<Camera>(40.0f, 0.3f, 300.0f, true);
  cam->SetPosition({0, 0.9f, -4.0f});
  cam->LookAt({0, 0.5f, 0});
}

// Every kind, named after itself: only the generated shape tells them apart.
void BuildField(Engine& e) {
  BuildField(e, 200.0f, kKinds, nullptr, Color::Rgb(150, 110, 80));
}

using test::Count;
using test::Differ;
using test::Outline;

// A scene of its own in a hidden window, a frame of game and drawing at a time.
struct WindowScene {
  ProgressStore store;
  Engine engine{store, 7};
  const test::TempDir dir;
  std::unique_ptr<FrontEnd> fe;  // goes before the engine it draws
  float seconds = 0.0f;
  WindowScene(const char* name, void (*build)(Engine&)) {
    engine.AddScene(name, build);
    engine.StartScene(0);
    fe = std::make_unique<FrontEnd>(engine, FrontEndOptions{dir.Path(), true, false});
  }
  void Frame() {
    engine.Step(1.0f / 60.0f);
    seconds += 1.0f / 60.0f;
    fe->Draw(seconds);
  }
};

TEST(CreaturesWindow, EveryKindDrawsItsOwnOutlineAndWalkingMovesIt) {
  WindowScene w("field", BuildField);
  if (!w.fe->Ready()) GTEST_SKIP() << "no OpenGL 3.3 context on this display";
  Engine& engine = w.engine;
  FrontEnd& fe = *w.fe;
  auto draw = [&] {
    w.Frame();
    return fe.Capture();
  };
  const PixelImage empty = draw();
  const std::size_t frame = static_cast<std::size_t>(empty.width * empty.height);
  std::vector<std::vector<bool>> outlines;
  for (const char* kind : kKinds) {
    SCOPED_TRACE(kind);
    GameObject* o = engine.FindByPath(kind);
    o->SetActive(true);
    const PixelImage idle = draw();
    outlines.push_back(Outline(idle, empty));
    EXPECT_GT(Count(outlines.back()), frame / 200) << "drawn";
    // Walk it across the view at 2 m/s for half a second; then, still walking, it steps a little
    // on and back: the same place at another point of its stride, so only its legs differ. The
    // steps on span three frames, so a bounding kind is not caught twice in one leap.
    const Vec3 start = o->Position();
    for (int i = 0; i < 30; ++i) {
      o->SetPosition(start + Vec3(-1.0f + 2.0f * static_cast<float>(i) / 60.0f, 0.0f, 0.0f));
      draw();
    }
    const PixelImage stride1 = fe.Capture();
    const Vec3 at = o->Position();
    for (int k = 1; k <= 3; ++k) {
      o->SetPosition(at + Vec3(0.04f * static_cast<float>(k), 0.0f, 0.0f));
      draw();
    }
    o->SetPosition(at);
    const PixelImage stride2 = draw();
    SavePng(stride2, test::DesktopShotsDir() / (std::string("walk-") + kind + ".png"));
    EXPECT_GT(Differ(Outline(stride1, empty), Outline(stride2, empty)), Count(outlines.back()) / 100)
        << "the stride moves its legs";
    o->SetPosition(start);
    o->SetActive(false);
    draw();
  }
  for (std::size_t i = 0; i < outlines.size(); ++i)
    for (std::size_t j = i + 1; j < outlines.size(); ++j)
      EXPECT_GT(Differ(outlines[i], outlines[j]), std::min(Count(outlines[i]), Count(outlines[j])) / 10)
          << kKinds[i] << " and " << kKinds[j] << " have one outline";
}

void BuildTwoWolves(Engine& e) {
  constexpr std::array<const char*, 2> kWolves = {"Near", "Far"};
  BuildField(e, 400.0f, kWolves, "wolf", Color::Rgb(150, 150, 150));
}

TEST(CreaturesWindow, AFarCreatureIsDrawnWithItsCoarseMeshInADrawOfItsOwn) {
  WindowScene w("two wolves", BuildTwoWolves);
  if (!w.fe->Ready()) GTEST_SKIP() << "no OpenGL 3.3 context on this display";
  Engine& engine = w.engine;
  const art::Creature& wolf = art::Creatures()[static_cast<std::size_t>(art::FindCreature("wolf"))];
  const long full = static_cast<long>(wolf.mesh.indices.size() / 3), coarse = static_cast<long>(wolf.coarse.indices.size() / 3);
  struct Frame {
    long triangles;
    int drawCalls;
  };
  auto draw = [&] {
    w.Frame();
    return Frame{FrameGlStats().triangles, FrameGlStats().drawCalls};
  };
  GameObject* nearWolf = engine.FindByPath("Near");
  GameObject* farWolf = engine.FindByPath("Far");
  farWolf->SetPosition({0, 0.5f, 80.0f});  // about 12 pixels tall
  const Frame none = draw();
  nearWolf->SetActive(true);
  const Frame oneNear = draw();
  EXPECT_GE(oneNear.triangles - none.triangles, full) << "a near wolf in full";
  nearWolf->SetActive(false);
  farWolf->SetActive(true);
  const Frame oneFar = draw();
  EXPECT_EQ(oneNear.triangles - oneFar.triangles, full - coarse) << "the same wolf far off, coarse";
  EXPECT_EQ(oneFar.drawCalls, oneNear.drawCalls);
  nearWolf->SetActive(true);
  const Frame both = draw();
  EXPECT_EQ(both.drawCalls, oneNear.drawCalls + 1) << "one more draw with both levels in view";
  EXPECT_EQ(both.triangles - oneNear.triangles, oneFar.triangles - none.triangles);
}

}  // namespace
}  // namespace fh
