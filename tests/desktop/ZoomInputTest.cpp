// The camera zoom's input as the front end makes it: the mouse wheel's notches and a pinch of two
// fingers that went down on no control become the axis "Camera Zoom" for one frame, and a pinch
// turns nothing.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "desktop/InputMapper.h"
#include "desktop/UiLayout.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/ProgressStore.h"

namespace fh {
namespace {

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

class ZoomInputTest : public ::testing::Test {
 protected:
  ProgressStore store;
  Engine engine{store, 1};
  const CanvasMapping mapping = CanvasMapping::ForWindow(1280, 720);
  std::unique_ptr<InputMapper> input;

  void SetUp() override {
    engine.AddScene("empty", [](Engine&) {});
    engine.StartScene(0);
    engine.Step(1.0f / 60.0f);
    input = std::make_unique<InputMapper>(engine, nullptr);
  }
  void Send(const SDL_Event& e) { input->Handle(e, mapping, {1.0f, 1.0f}); }
  float Zoom() {
    input->BeginFrame();
    return engine.System<Input>().Axis("Camera Zoom");
  }
};

TEST_F(ZoomInputTest, TheWheelPulledBackZoomsOutForOneFrame) {
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = -2;
  wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  Send(wheel);
  EXPECT_FLOAT_EQ(Zoom(), 2.0f);
  EXPECT_FLOAT_EQ(Zoom(), 0.0f) << "the next frame has no notch";
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  Send(wheel);
  EXPECT_FLOAT_EQ(Zoom(), -2.0f) << "a flipped wheel's notches count the other way";
}

TEST_F(ZoomInputTest, TwoFingersClosingZoomOutAndPartingZoomInWithoutTurningTheCamera) {
  // 256 canvas units apart, the second on the right half (where a lone finger turns the camera).
  Send(Finger(SDL_FINGERDOWN, 1, 0.4f, 0.5f));
  Send(Finger(SDL_FINGERDOWN, 2, 0.6f, 0.5f));
  Send(Finger(SDL_FINGERMOTION, 2, 0.5f, 0.5f));  // now 128 apart
  EXPECT_NEAR(Zoom(), 128.0f / 120.0f, 1e-3f);
  EXPECT_FLOAT_EQ(engine.System<Input>().Axis("Camera X"), 0.0f);
  Send(Finger(SDL_FINGERMOTION, 2, 0.6f, 0.5f));  // apart again
  EXPECT_NEAR(Zoom(), -128.0f / 120.0f, 1e-3f);
  // One finger lifted: the other alone turns the camera again and zooms nothing.
  Send(Finger(SDL_FINGERUP, 1, 0.4f, 0.5f));
  Send(Finger(SDL_FINGERMOTION, 2, 0.7f, 0.5f));
  EXPECT_FLOAT_EQ(Zoom(), 0.0f);
  EXPECT_GT(engine.System<Input>().Axis("Camera X"), 0.0f);
}

}  // namespace
}  // namespace fh
