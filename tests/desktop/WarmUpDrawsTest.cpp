// The window's warm-up draws, made over its first frames: they take more than one frame, what the
// front end draws afterwards is what one without them draws, and their timed passes choose a
// first 3D scale only where none is remembered.
#include <gtest/gtest.h>

#include "content/ShotScenes.h"
#include "desktop/FrontEnd.h"
#include "desktop/RenderScale.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ProgressStore.h"
#include "scenes/SceneKit.h"
#include "tests/support/TempDir.h"

namespace fh {
namespace {

void BuildField(Engine& e) {
  GameObject* cam = e.CreateObject("Main Camera");
  cam->AddComponent<Camera>(40.0f, 0.3f, 300.0f, true);
  cam->SetPosition({0, 3.5f, -4.5f});
  cam->LookAt({0, 0.2f, 0.5f});
  kit::Prop(e, nullptr, "Ground", Shape::Terrain, {120, 4, 120}, Color::Rgb(110, 170, 80), {0, 0, 0}, 0, "forest");
  kit::Prop(e, nullptr, "Tree", Shape::Model, {1, 6, 1}, Color::Rgb(90, 120, 60), {2, 0, 6}, 0, "pine@forest");
}

struct Started {
  PixelImage picture;  // the field, drawn once the warm-up is done
  int framesToStart = 0;
  float scale = 0.0f;
};

// A front end on the field, with or without the warm-up (presented until it is done), then the
// field drawn.
Started Start(bool warmUp, float renderScale, const char* remembered) {
  ProgressStore store;
  Engine engine(store, 7);
  engine.AddScene("field", BuildField);
  engine.StartScene(0);
  engine.SetQualityLevel(1);
  const test::TempDir dir;
  if (remembered) test::WriteFile(dir / "render-scale.txt", remembered);
  FrontEndOptions options{dir.Path(), true, false};
  options.renderScale = renderScale;
  options.warmUpDraws = warmUp;
  options.shots = &GameShots();
  FrontEnd fe(engine, options);
  Started s;
  if (!fe.Ready()) return s;
  while (fe.Starting() && s.framesToStart < 1000) {
    fe.Present(1.0f);
    ++s.framesToStart;
  }
  fe.Draw(1.0f);
  s.picture = fe.Capture();
  s.scale = fe.RenderScaleNow();
  return s;
}

TEST(WarmUpDraws, TakeSomeFramesAndChangeNothingOfWhatIsDrawnAfter) {
  const Started without = Start(false, 1.0f, nullptr);
  if (without.picture.rgba.empty()) GTEST_SKIP() << "no OpenGL 3.3 context on this display";
  EXPECT_EQ(without.framesToStart, 0);
  const Started warmed = Start(true, 1.0f, nullptr);
  EXPECT_GT(warmed.framesToStart, 1) << "the warm-up was not spread over frames";
  ASSERT_EQ(warmed.picture.rgba.size(), without.picture.rgba.size());
  EXPECT_TRUE(warmed.picture.rgba == without.picture.rgba) << "the field is drawn otherwise after the warm-up";
}

TEST(WarmUpDraws, TheirTimedPassChoosesTheFirstScaleOnlyWhereNoneIsRemembered) {
  struct Case {
    const char* name;
    const char* remembered;
    float fixed;
    bool chooses;
  };
  for (const Case c : {Case{"nothing remembered", nullptr, 0.0f, true}, Case{"unreadable", "half\n", 0.0f, true},
                       Case{"remembered", "0.6\n", 0.0f, false}, Case{"pinned", nullptr, 0.9f, false}}) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    const Started s = Start(true, c.fixed, c.remembered);
    if (s.picture.rgba.empty()) GTEST_SKIP() << "no OpenGL 3.3 context on this display";
    const std::string line = "a full-size 3D pass takes ";
    EXPECT_EQ(log.Contains(line), c.chooses) << ::testing::PrintToString(log.Lines());
    if (c.remembered && !c.chooses) {
      EXPECT_FLOAT_EQ(s.scale, 0.6f);
    }
    if (c.fixed > 0.0f) {
      EXPECT_FLOAT_EQ(s.scale, c.fixed);
    }
    if (c.chooses) {
      EXPECT_GE(s.scale, RenderScale::kMinScale);
      EXPECT_LE(s.scale, RenderScale::kMaxScale);
    }
  }
}

}  // namespace
}  // namespace fh
