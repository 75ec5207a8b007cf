#pragma once
// Device input: keys held and keys that went down this frame, and named axes.
//
// The front end (and the script runner) feed it between frames; behaviours read it in their
// ticks:
//   Input& in = engine.System<fh::Input>();
//   in.PressKey("W");  ... engine.Step(dt) ...  in.ReleaseKey("W");
//   in.WentDown("W")   true during the whole first frame that runs after the press
//
// Key names: "W", "A", "S", "D", "Up", "Down", "Left", "Right", "Space", "E", "F", "Escape", and
// any other name the front end chooses (compared exactly, case-sensitive).
//
// Axes, each about -1..1 (the mouse axes are unbounded deltas):
//   "Horizontal"  set value + ("D" or "Right" held) - ("A" or "Left" held), clamped to [-1, 1]
//   "Vertical"    set value + ("W" or "Up" held) - ("S" or "Down" held),  clamped to [-1, 1]
//   "Mouse X", "Mouse Y"  the pointer's movement this frame, in canvas units / 10
//                (MoveMouse adds to the next frame's value; it reads 0 on any later frame)
//   any other name: the value last set by SetAxis, 0 when never set.
// SetAxis values (a gamepad stick) hold until set again.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/FrameSystem.h"
#include "platform/Math.h"
#include "platform/StringMap.h"

namespace fh {

class Input : public FrameSystem {
 public:
  static constexpr FramePhase kPhase = FramePhase::Input;
  explicit Input(Engine& engine) : engine_(&engine) {}

  // ---- Fed by the front end / scripts ---------------------------------------------------
  // A press while the key is already held changes nothing (key repeat is not a new press).
  void PressKey(std::string_view key);
  void ReleaseKey(std::string_view key);
  void ReleaseAllKeys();  // the window lost focus
  void SetAxis(std::string_view name, float value);
  // Pointer movement in canvas units; it becomes "Mouse X"/"Mouse Y" for one frame.
  void MoveMouse(Vec2 canvasDelta);

  // ---- Read by behaviours ---------------------------------------------------------------
  bool IsKeyHeld(std::string_view key) const;
  // True during the first frame that runs after the key was pressed (a press made during a
  // frame counts for the next one).
  bool WentDown(std::string_view key) const;
  float Axis(std::string_view name) const;

  void Step(Engine&) override {}

 private:
  struct KeyState {
    bool held = false;
    std::uint64_t downFrame = 0;  // the frame in which WentDown is true
  };
  std::uint64_t NextFrame() const;
  std::uint64_t CurrentFrame() const;
  float KeyAxis(std::string_view positive1, std::string_view positive2, std::string_view negative1,
                std::string_view negative2) const;

  Engine* engine_;
  StringMap<KeyState> keys_;
  StringMap<float> axes_;
  Vec2 mouseDelta_{0.0f};
  std::uint64_t mouseFrame_ = 0;
};

}  // namespace fh
