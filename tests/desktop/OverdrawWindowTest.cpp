// The 3D pass's overdraw as the frame statistics count it, drawn by the real renderer in a hidden
// window: the sky alone shades every sample once; a wolf standing on a field is shaded over the
// ground it hides (the ground is drawn first), and its blob shadow is laid over the ground.
#include <gtest/gtest.h>

#include "desktop/FrontEnd.h"
#include "desktop/Renderer3D.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ProgressStore.h"
#include "scenes/SceneKit.h"
#include "tests/support/TempDir.h"

namespace fh {
namespace {

void BuildSky(Engine& e) {
  GameObject* cam = e.CreateObject("Main Camera");
  cam->AddComponent<Camera>(40.0f, 0.3f, 300.0f, true);
  cam->SetPosition({0, 3.5f, -4.5f});
  cam->LookAt({0, 0.2f, 0.5f});
}

void BuildField(Engine& e) {
  BuildSky(e);
  kit::Prop(e, nullptr, "Ground", Shape::Plane, {200, 0, 200}, Color::Rgb(110, 170, 80), {0, 0, 0});
  kit::Prop(e, nullptr, "Wolf", Shape::Model, {0.8f, 1.0f, 1.6f}, Color::Rgb(150, 150, 150), {0, 0.5f, 0}, 0, "wolf");
}

TEST(OverdrawWindow, TheSkyAloneShadesEverySampleOnceAndAWolfOnAFieldMore) {
  struct Case {
    const char* name;
    void (*build)(Engine&);
  };
  float counted[2] = {0.0f, 0.0f};
  int i = 0;
  for (const Case c : {Case{"sky", BuildSky}, Case{"field", BuildField}}) {
    SCOPED_TRACE(c.name);
    ProgressStore store;
    Engine engine(store, 7);
    engine.AddScene(c.name, c.build);
    engine.StartScene(0);
    engine.SetQualityLevel(1);
    const test::TempDir dir;
    FrontEndOptions options{dir.Path(), true, false};
    options.renderScale = 1.0f;
    FrontEnd fe(engine, options);
    if (!fe.Ready()) GTEST_SKIP() << "no OpenGL 3.3 context on this display";
    fe.Draw(1.0f);
    EXPECT_EQ(fe.LastOverdraw(), -1.0f) << "counted without being asked";
    fe.SceneRenderer()->CountOverdraw();
    for (int frame = 0; frame < 3; ++frame) {
      engine.Step(1.0f / 60.0f);
      fe.Draw(1.0f);
      fe.Finish();
    }
    counted[i++] = fe.LastOverdraw();
  }
  EXPECT_FLOAT_EQ(counted[0], 1.0f);
  EXPECT_GT(counted[1], 1.01f);
  EXPECT_LT(counted[1], 2.0f);
}

}  // namespace
}  // namespace fh
