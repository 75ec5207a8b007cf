#pragma once
// A run of the game played only through the front end's input mapper, without a window: keys
// and pad buttons go in as SDL events (a virtual pad's come from SDL itself), and nothing
// points. The focus helpers step the key focus toward a control as a player looking at the
// screen would: by the arrow (or d-pad button) that points from the focused control to it.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/FrameTime.h"
#include "app/GameSession.h"
#include "desktop/InputMapper.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/UiEventSystem.h"

namespace fh::test {

class HandsOnly {
 public:
  // `controlsFile`: the bindings' file ("": the defaults).
  HandsOnly(const SessionOptions& options, std::filesystem::path controlsFile = {})
      : session_(options), controlsFile_(std::move(controlsFile)) {}

  bool Start() {
    if (!session_.Start()) return false;
    mapper_ = std::make_unique<InputMapper>(Game(), nullptr, controlsFile_);
    return true;
  }
  Engine& Game() { return session_.GetEngine(); }
  GameSession& Session() { return session_; }
  InputMapper& Mapper() { return *mapper_; }

  void Frame() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Send(e);
    mapper_->BeginFrame();
    session_.Step(kFixedFrameSeconds);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void Seconds(float s) { Frames(static_cast<int>(std::lround(s * 60.0f))); }
  void Send(const SDL_Event& e) { mapper_->Handle(e, CanvasMapping::ForWindow(1280, 720), {1.0f, 1.0f}); }

  void KeyDown(SDL_Keycode key, Uint16 mod = KMOD_NONE) { SendKey(SDL_KEYDOWN, key, mod); }
  void KeyUp(SDL_Keycode key) { SendKey(SDL_KEYUP, key, KMOD_NONE); }
  // Pressed for a frame and let go, then a frame for what it did.
  void Key(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    KeyDown(key, mod);
    Frame();
    KeyUp(key);
    Frame();
  }
  void Type(const std::string& text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof e.text.text, "%s", text.c_str());
    Send(e);
    Frame();
  }

  GameObject* Focused() { return Game().System<UiEventSystem>().FocusedControl(); }
  // Steps the focus toward `target` with `step(direction)` until it rests there.
  template <class Step>
  void FocusTo(const GameObject& target, Step step) {
    auto centre = [](const GameObject& o) { return o.GetComponent<RectTransform>()->CanvasRect().Center(); };
    for (int i = 0; i < 24 && Focused() != &target; ++i) {
      const GameObject* at = Focused();
      const Vec2 d = at ? centre(target) - centre(*at) : Vec2{0.0f, -1.0f};
      step(std::abs(d.x) > std::abs(d.y) ? (d.x > 0 ? FocusStep::Right : FocusStep::Left)
                                         : (d.y > 0 ? FocusStep::Up : FocusStep::Down));
    }
    ASSERT_EQ(Focused(), &target) << "the focus cannot be moved to " << target.Name();
  }
  // By the arrow keys, then Enter.
  void PressByKeys(const std::string& path) {
    GameObject* target = Game().FindByPath(path);
    ASSERT_NE(target, nullptr) << path;
    ASSERT_NO_FATAL_FAILURE(FocusTo(*target, [&](FocusStep s) { Key(ArrowFor(s)); }));
    Key(SDLK_RETURN);
  }
  static SDL_Keycode ArrowFor(FocusStep s) {
    return s == FocusStep::Right ? SDLK_RIGHT : s == FocusStep::Left ? SDLK_LEFT : s == FocusStep::Up ? SDLK_UP : SDLK_DOWN;
  }
  static SDL_GameControllerButton DpadFor(FocusStep s) {
    return s == FocusStep::Right  ? SDL_CONTROLLER_BUTTON_DPAD_RIGHT
           : s == FocusStep::Left ? SDL_CONTROLLER_BUTTON_DPAD_LEFT
           : s == FocusStep::Up   ? SDL_CONTROLLER_BUTTON_DPAD_UP
                                  : SDL_CONTROLLER_BUTTON_DPAD_DOWN;
  }

 private:
  void SendKey(Uint32 type, SDL_Keycode key, Uint16 mod) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    Send(e);
  }

  GameSession session_;
  std::filesystem::path controlsFile_;
  std::unique_ptr<InputMapper> mapper_;
};

}  // namespace fh::test
