// The UI batch in a hidden window: large plain rectangles go to the cheap shader and come out
// as the full shader draws them, in the order they were given. Skipped without a display.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <memory>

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
    ASSERT_TRUE(batch_.Init(nullptr, nullptr));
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

  std::unique_ptr<Window> window_;
  UiBatch batch_;
};

TEST_F(UiBatchTest, LargePlainRectanglesDrawTheSamePixelsWithTheirOwnShader) {
  // A gloss too small to change a float colour keeps a rectangle on the full shader without
  // changing what it computes: the reference for the same picture.
  auto scene = [](float gloss) {
    return [gloss](UiBatch& b) {
      UiStyle square, rounded, small;
      square.gloss = gloss;
      rounded.gloss = gloss;
      rounded.radius = 23.5f;
      b.Shape({{0.0f, 0.0f}, {1280.0f, 720.0f}}, {0.0f, 0.0f, 0.0f, 0.45f}, square);  // a fade
      b.Shape({{100.3f, 80.6f}, {501.2f, 333.7f}}, {0.9f, 0.3f, 0.2f, 1.0f}, rounded);
      b.Shape({{150.0f, 120.0f}, {40.0f, 30.0f}}, {0.1f, 0.8f, 0.2f, 1.0f}, small);  // on the panel
      b.Shape({{420.5f, 300.25f}, {380.0f, 260.0f}}, {0.2f, 0.4f, 0.95f, 0.6f}, rounded);  // over both
    };
  };
  int plainCalls = 0, fullCalls = 0;
  const PixelImage plain = Draw(scene(0.0f), plainCalls);
  const PixelImage full = Draw(scene(1e-7f), fullCalls);
  EXPECT_EQ(fullCalls, 1) << "one shader: one draw";
  EXPECT_EQ(plainCalls, 3) << "a draw per run: the fade and the panel, the small one, the last one";
  ASSERT_EQ(plain.rgba.size(), full.rgba.size());
  std::size_t differing = 0;
  for (std::size_t i = 0; i < plain.rgba.size(); ++i) differing += plain.rgba[i] != full.rgba[i];
  EXPECT_EQ(differing, 0u);
  // The small rectangle lies over the panel and under the last one, as given.
  const int x = 160, y = 130;
  EXPECT_GT(plain.At(x, y, 1), 150);
  EXPECT_LT(plain.At(x, y, 0), 100);
}

}  // namespace
}  // namespace fh
