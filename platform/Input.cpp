#include "platform/Input.h"

#include <algorithm>

#include "platform/Engine.h"

namespace fh {
namespace {
// The mouse axes are pointer movement in canvas units scaled to about one per 10 units.
constexpr float kMouseAxisPerCanvasUnit = 0.1f;
}  // namespace

// Frames are numbered from 1 by Engine::Step; between frames FrameCount() is the last one run,
// so the next frame is FrameCount() + 1, also for a press made while a frame runs.
std::uint64_t Input::NextFrame() const { return engine_->FrameCount() + 1; }
std::uint64_t Input::CurrentFrame() const { return engine_->FrameCount(); }

void Input::PressKey(std::string_view key) {
  KeyState& k = keys_[std::string(key)];
  if (k.held) return;
  k.held = true;
  k.downFrame = NextFrame();
}

void Input::ReleaseKey(std::string_view key) {
  auto it = keys_.find(key);
  if (it != keys_.end()) it->second.held = false;
}

void Input::ReleaseAllKeys() {
  for (auto& [name, k] : keys_) k.held = false;
}

void Input::SetAxis(std::string_view name, float value) {
  if (value != value) value = 0.0f;  // a NaN from a broken device reads as centred
  axes_[std::string(name)] = value;
}

void Input::MoveMouse(Vec2 canvasDelta) {
  if (mouseFrame_ != NextFrame()) mouseDelta_ = Vec2{0.0f};
  mouseDelta_ += canvasDelta;
  mouseFrame_ = NextFrame();
}

bool Input::IsKeyHeld(std::string_view key) const {
  auto it = keys_.find(key);
  return it != keys_.end() && it->second.held;
}

bool Input::WentDown(std::string_view key) const {
  auto it = keys_.find(key);
  return it != keys_.end() && it->second.downFrame != 0 && it->second.downFrame == CurrentFrame();
}

float Input::KeyAxis(std::string_view p1, std::string_view p2, std::string_view n1, std::string_view n2) const {
  const float plus = (IsKeyHeld(p1) || IsKeyHeld(p2)) ? 1.0f : 0.0f;
  const float minus = (IsKeyHeld(n1) || IsKeyHeld(n2)) ? 1.0f : 0.0f;
  return plus - minus;
}

float Input::Axis(std::string_view name) const {
  if (name == "Mouse X") return mouseFrame_ == CurrentFrame() ? mouseDelta_.x * kMouseAxisPerCanvasUnit : 0.0f;
  if (name == "Mouse Y") return mouseFrame_ == CurrentFrame() ? mouseDelta_.y * kMouseAxisPerCanvasUnit : 0.0f;
  auto it = axes_.find(name);
  const float set = it == axes_.end() ? 0.0f : it->second;
  if (name == "Horizontal") return std::clamp(set + KeyAxis("D", "Right", "A", "Left"), -1.0f, 1.0f);
  if (name == "Vertical") return std::clamp(set + KeyAxis("W", "Up", "S", "Down"), -1.0f, 1.0f);
  return set;
}

}  // namespace fh
