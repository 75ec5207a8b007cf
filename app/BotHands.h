#pragma once
// The autoplay bot's hands: what a player can do to the game, and nothing more. A tap lands on
// the centre of a control's rectangle through the UI's pointer path (so a hidden or covered
// control cannot be tapped), the movement stick is held by a finger of its own and dragged, and
// keys are pressed for one frame. The bot reads the scene to decide; it acts only through here.
// Other hands (a game controller's, in the tests) override what it does.
//
//   BotHands hands(engine);
//   if (hands.CanTap(*button)) hands.Tap(*button);
//   hands.Steer(*stick, {0.0f, 1.0f});   // push the stick straight up this frame
//   hands.PressKey("Space");             // a bite in the next frame
//   engine.Step(dt); hands.AfterFrame(); // keys pressed before the frame are let go
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/HandlerArg.h"
#include "platform/Math.h"

namespace fh {

class Engine;
class GameObject;
class SimpleJoystick;

// The controls of the loaded scene by the handler they call, for a bot that looks them up every
// frame: built by one walk of the scene, kept by object id (a control destroyed since is skipped).
class ControlIndex {
 public:
  void Rebuild(const Engine& engine);
  // Every control (an object with a Button) whose click calls `classDotHandler`
  // ("LevelSelectionScript.LevelButtonClicked"), in scene order, shown or not, as of the last
  // rebuild.
  std::vector<GameObject*> Bound(const Engine& engine, std::string_view classDotHandler) const;
  // Those whose binding also hands the handler exactly `arg`.
  std::vector<GameObject*> Bound(const Engine& engine, std::string_view classDotHandler, const HandlerArg& arg) const;

 private:
  struct Entry {
    std::string name;  // "Class.Handler"
    HandlerArg arg;
    std::uint64_t object = 0;
  };
  std::vector<Entry> entries_;  // scene order
};

class BotHands {
 public:
  explicit BotHands(Engine& engine) : engine_(engine) {}
  virtual ~BotHands() = default;

  // Whether a tap on the centre of `control` would reach it: shown, a UI element, enabled, and
  // the topmost thing under its centre.
  bool CanTap(const GameObject& control) const;
  // Taps it (finger down and up in the next frame); false, and nothing done, when it cannot.
  virtual bool Tap(const GameObject& control);
  // What covers `control`'s centre, for a stuck report ("" when nothing or it is hidden).
  std::string WhyNotTappable(const GameObject& control) const;

  // Holds `stick` with the steering finger and pushes it by `push` (each axis -1..1, canvas
  // directions: +y up) this frame. False when the stick cannot be touched (covered, hidden).
  virtual bool Steer(const SimpleJoystick& stick, Vec2 push);
  // Lifts the steering finger, if it is down.
  virtual void ReleaseStick();

  // Presses `key` for the next frame; AfterFrame lets it go.
  virtual void PressKey(std::string_view key);
  // After each frame: lets go of the keys pressed before it, and forgets fingers a scene load
  // dropped.
  virtual void AfterFrame();

 protected:
  Engine& Game() { return engine_; }

 private:
  static constexpr int kStickFinger = 3;  // taps use finger 0; the stick has a finger of its own

  Engine& engine_;
  bool stickDown_ = false;
  std::uint64_t stickObject_ = 0;  // the object the steering finger holds
  Vec2 pressPoint_{0.0f};
  Vec2 fingerPoint_{0.0f};
  std::vector<std::string> keysDown_;
};

}  // namespace fh
