#pragma once
// An engine-wide system that runs at a fixed step of the frame (the UI's pointer events, the
// trigger contacts, the animation events). Each is created once per Engine on first use through
// Engine::System<T>(), and declares the step it belongs to:
//   static constexpr fh::FramePhase kPhase = fh::FramePhase::Contacts;
#include <cstddef>

namespace fh {

class Engine;

enum class FramePhase {
  Input,       // pointer events and the button handlers they cause
  Bodies,      // solid bodies pushed apart, after everything moved
  Contacts,    // trigger enter/exit, gathered first, handed out after
  Animation,   // animation clips advance; their events call handlers
  Count,       // not a phase: how many there are (stays last)
};

inline constexpr std::size_t kFramePhaseCount = static_cast<std::size_t>(FramePhase::Count);

class FrameSystem {
 public:
  virtual ~FrameSystem() = default;
  virtual void Step(Engine& engine) = 0;
  // Called when a scene load has destroyed the scene's objects, so the system drops what it kept.
  virtual void SceneUnloaded(Engine&) {}
};

}  // namespace fh
