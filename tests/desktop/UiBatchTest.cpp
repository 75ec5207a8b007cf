// The UI batch in a hidden window: each quad goes to the cheapest program that draws it and comes
// out as the full program draws it, in the order given; what an opaque rectangle hides is left
// out. Skipped without a display.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "desktop/Font.h"
#include "desktop/GlApi.h"
#include "desktop/Screenshot.h"
#include "desktop/UiBatch.h"
#include "desktop/Window.h"

namespace fh {
namespace {

class UiBatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window_ = std::make_unique<Window>("UiBatchTest", std::filesystem::path(), true);
    if (!window_->IsOpen()) GTEST_SKIP() << "no OpenGL 3.3 window";
    font_.Load(kUiFontRegular);
    ASSERT_TRUE(batch_.Init(&font_, &font_));
  }
  void TearDown() override {
    window_.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // The pixels of the shapes drawn over a grey background, and the frame's draw calls.
  template <class Shapes>
  PixelImage Draw(Shapes&& shapes, int& drawCalls) {
    const int w = window_->Width(), h = window_->Height();
    glViewport(0, 0, w, h);
    glClearColor(0.4f, 0.4f, 0.4f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    FrameGlStats() = {};
    batch_.Begin(w, h);
    shapes(batch_);
    batch_.End();
    drawCalls = FrameGlStats().drawCalls;
    return ReadFramebuffer(w, h);
  }

  // The shapes drawn by each quad's own program and then by the full program alone: the first
  // picture, the pixels where the two differ and each way's draw calls.
  struct BothWays {
    PixelImage own;
    std::size_t differing = 0;
    int ownCalls = 0, fullCalls = 0;
  };
  template <class Shapes>
  BothWays DrawBothWays(Shapes&& shapes) {
    BothWays both;
    both.own = Draw(shapes, both.ownCalls);
    batch_.DrawAllWithFullProgram(true);
    const PixelImage full = Draw(shapes, both.fullCalls);
    batch_.DrawAllWithFullProgram(false);
    EXPECT_EQ(both.own.rgba.size(), full.rgba.size());
    for (std::size_t i = 0; i < std::min(both.own.rgba.size(), full.rgba.size()); ++i)
      both.differing += both.own.rgba[i] != full.rgba[i];
    return both;
  }

  std::unique_ptr<Window> window_;
  Font font_;
  UiBatch batch_;
};

TEST_F(UiBatchTest, EveryShapeComesOutOfItsOwnProgramAsTheFullProgramDrawsIt) {
  // One of each kind, overlapping, so the order between programs shows too.
  auto scene = [](UiBatch& b) {
    UiStyle round, glossy, filled, radial, shadow, ellipse, ring, arrow, star;
    round.radius = 12.0f;
    glossy.radius = 8.0f;
    glossy.gloss = 1.0f;
    filled.fill = 0.4f;
    filled.fillMethod = FillMethod::Vertical;
    radial.shape = UiShape::Ellipse;
    radial.fill = 0.7f;
    radial.fillMethod = FillMethod::Radial;
    shadow.shape = UiShape::Shadow;
    shadow.radius = 10.0f;
    shadow.softness = 6.0f;
    ellipse.shape = UiShape::Ellipse;
    ring.shape = UiShape::Ring;
    ring.softness = 5.0f;
    arrow.shape = UiShape::Arrow;
    arrow.direction = 3;
    star.shape = UiShape::Star;
    b.Shape({{40.0f, 30.0f}, {300.0f, 90.0f}}, {0.1f, 0.2f, 0.3f, 0.6f}, round);
    b.Label({{50.0f, 40.0f}, {280.0f, 70.0f}}, "Kills 0 / 6", 34.0f, {1, 1, 1, 1}, TextAlign::Left, false, 0.16f);
    b.Shape({{60.3f, 140.7f}, {180.0f, 60.0f}}, {0.0f, 0.0f, 0.0f, 0.3f}, shadow);
    b.Shape({{60.0f, 136.0f}, {180.0f, 60.0f}}, {0.8f, 0.3f, 0.2f, 1.0f}, glossy);
    b.Label({{60.0f, 136.0f}, {180.0f, 60.0f}}, "Bite", 28.0f, {0.1f, 0.1f, 0.1f, 1}, TextAlign::Center, true, 0.0f);
    b.Shape({{280.0f, 130.0f}, {40.0f, 120.0f}}, {0.9f, 0.8f, 0.1f, 1.0f}, filled);
    b.Shape({{360.0f, 40.0f}, {170.0f, 170.0f}}, {0.2f, 0.7f, 0.3f, 0.5f}, radial);
    b.Shape({{380.0f, 60.0f}, {130.0f, 130.0f}}, {1.0f, 1.0f, 1.0f, 0.4f}, ellipse);
    b.Shape({{370.0f, 50.0f}, {150.0f, 150.0f}}, {1.0f, 1.0f, 1.0f, 0.8f}, ring);
    b.Shape({{560.0f, 60.0f}, {60.0f, 40.0f}}, {0.9f, 0.9f, 0.9f, 1.0f}, arrow);
    b.Shape({{560.0f, 120.0f}, {70.0f, 70.0f}}, {1.0f, 0.85f, 0.2f, 1.0f}, star);
    b.Shape({{20.0f, 260.0f}, {600.0f, 200.0f}}, {0.05f, 0.05f, 0.1f, 0.5f});  // a large plain cover
    b.Label({{40.0f, 280.0f}, {560.0f, 160.0f}}, "A long line of text that wraps onto a second line", 40.0f,
            {0.9f, 0.95f, 1.0f, 1}, TextAlign::Center, false, 0.0f);
  };
  const BothWays both = DrawBothWays(scene);
  const PixelImage& own = both.own;
  EXPECT_EQ(both.fullCalls, 1) << "one program: one draw";
  EXPECT_GT(both.ownCalls, 5) << "a draw per run of one program";
  EXPECT_EQ(both.differing, 0u);
  // The pictures are not blank: the glossy button's red, the star's gold, the cover's dark.
  EXPECT_GT(own.At(70, 166, 0), 150);
  EXPECT_GT(own.At(595, 155, 1), 150);
  EXPECT_LT(own.At(30, 450, 0), 80);
}

TEST_F(UiBatchTest, AnOpaqueCoverHidesWhatLiesUnderItAndIsDrawnWithoutBlending) {
  const int w = window_->Width(), h = window_->Height();
  auto page = [&](float coverAlpha) {
    return [&, coverAlpha](UiBatch& b) {
      UiStyle round;
      round.radius = 10.0f;
      b.Shape({{100.0f, 100.0f}, {200.0f, 80.0f}}, {0.9f, 0.1f, 0.1f, 1.0f}, round);  // under the cover
      b.Label({{100.0f, 100.0f}, {200.0f, 80.0f}}, "Pause", 30.0f, {1, 1, 1, 1}, TextAlign::Center, false, 0.0f);
      b.Shape({{0.0f, 0.0f}, {static_cast<float>(w), static_cast<float>(h)}}, Color::Rgb(26, 77, 51, coverAlpha));
      b.Shape({{400.0f, 300.0f}, {120.0f, 60.0f}}, {0.9f, 0.9f, 0.2f, 1.0f}, round);  // on it
      EXPECT_EQ(b.CoversWindow(), coverAlpha >= 1.0f);
    };
  };
  int opaqueCalls = 0, dimCalls = 0;
  const PixelImage opaque = Draw(page(1.0f), opaqueCalls);
  const PixelImage dim = Draw(page(0.99f), dimCalls);
  EXPECT_EQ(opaqueCalls, 2) << "the cover and the box on it; nothing under the cover";
  EXPECT_EQ(dimCalls, 4) << "a cover that lets the game show through hides nothing";
  // The cover's own colour, exactly, where it lies over the red box; the yellow box on it.
  EXPECT_EQ(opaque.At(150, 140, 0), 26);
  EXPECT_EQ(opaque.At(150, 140, 1), 77);
  EXPECT_EQ(opaque.At(150, 140, 2), 51);
  EXPECT_GT(opaque.At(460, 330, 0), 200);
  EXPECT_GT(dim.At(150, 140, 0), opaque.At(150, 140, 0)) << "the red box shows faintly through the dim cover";
}

TEST_F(UiBatchTest, LargePlainRectanglesDrawTheSamePixelsWithTheirOwnShader) {
  auto scene = [](UiBatch& b) {
    UiStyle square, rounded, small;
    rounded.radius = 23.5f;
    b.Shape({{0.0f, 0.0f}, {1280.0f, 720.0f}}, {0.0f, 0.0f, 0.0f, 0.45f}, square);  // a fade
    b.Shape({{100.3f, 80.6f}, {501.2f, 333.7f}}, {0.9f, 0.3f, 0.2f, 1.0f}, rounded);
    b.Shape({{150.0f, 120.0f}, {40.0f, 30.0f}}, {0.1f, 0.8f, 0.2f, 1.0f}, small);  // on the panel
    b.Shape({{420.5f, 300.25f}, {380.0f, 260.0f}}, {0.2f, 0.4f, 0.95f, 0.6f}, rounded);  // over both
  };
  const BothWays both = DrawBothWays(scene);
  const PixelImage& plain = both.own;
  EXPECT_EQ(both.fullCalls, 1) << "one shader: one draw";
  EXPECT_EQ(both.ownCalls, 3) << "a draw per run: the fade and the panel, the small one, the last one";
  EXPECT_EQ(both.differing, 0u);
  // The small rectangle lies over the panel and under the last one, as given.
  const int x = 160, y = 130;
  EXPECT_GT(plain.At(x, y, 1), 150);
  EXPECT_LT(plain.At(x, y, 0), 100);
}

}  // namespace
}  // namespace fh
