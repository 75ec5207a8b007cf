#pragma once
// The hunt's bot (app/AutoplayHunt) with a pad in its hands: the left stick steers at the push
// the bot asks for, A bites, X picks up; nothing else is pressed.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "VirtualPad.h"
#include "app/BotHands.h"
#include "platform/Button.h"
#include "platform/GameObject.h"

namespace fh::test {

class PadHands : public BotHands {
 public:
  PadHands(Engine& engine, VirtualPad& pad) : BotHands(engine), pad_(pad) {}
  bool Steer(const SimpleJoystick&, Vec2 push) override {
    Tilt(push);
    return true;
  }
  void ReleaseStick() override { Tilt(Vec2{0.0f}); }
  void PressKey(std::string_view key) override {
    ASSERT_EQ(key, "Space") << "the bot asks for a key a pad has no button for";
    Hold(SDL_CONTROLLER_BUTTON_A);
  }
  bool Tap(const GameObject& control) override {
    const Button* b = control.GetComponent<Button>();
    if (!b || b->shortcut != "E" || !CanTap(control)) return false;
    Hold(SDL_CONTROLLER_BUTTON_X);
    return true;
  }
  void AfterFrame() override {
    for (SDL_GameControllerButton b : held_) pad_.Press(b, false);
    held_.clear();
  }

 private:
  void Tilt(Vec2 push) {
    pad_.Tilt(SDL_CONTROLLER_AXIS_LEFTX, push.x);
    pad_.Tilt(SDL_CONTROLLER_AXIS_LEFTY, -push.y);
  }
  void Hold(SDL_GameControllerButton b) {
    pad_.Press(b, true);
    held_.push_back(b);
  }
  VirtualPad& pad_;
  std::vector<SDL_GameControllerButton> held_;
};

}  // namespace fh::test
