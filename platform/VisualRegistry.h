#pragma once
// The engine's list of the visuals (MeshVisual) shown in its scene, in scene order: the objects
// depth first from the roots in order, an object's visuals in their order on it before its
// children's. The front end draws from it instead of walking every object and asking every
// component its class each frame.
//
// A visual is listed while it is attached to an object active in the scene; the list is made
// again, on the next read, after anything it depends on changed: a visual attached or destroyed,
// an object holding one shown or hidden, an object moved to another parent, a component attached
// or destroyed (an entry names the components that dress its visual). Whether a listed visual is
// switched on, and what it holds, is read from the visual itself.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/Math.h"

namespace fh {

class Animator;
class Engine;
class GameObject;
class MeshRenderer;
class MeshVisual;
class SkinnedMeshRenderer;

class VisualRegistry {
 public:
  struct Entry {
    const MeshVisual* visual = nullptr;
    const GameObject* object = nullptr;
    // The components of the visual's object that dress it (null when it has none): a skinned
    // mesh draws its model in its coat, a mesh renderer tints it; and the Animator on the
    // object or, failing that, on its parent (a skinned creature's clip).
    const SkinnedMeshRenderer* skinned = nullptr;
    const MeshRenderer* renderer = nullptr;
    const Animator* animator = nullptr;
  };

  explicit VisualRegistry(const Engine& engine) : engine_(engine) {}
  VisualRegistry(const VisualRegistry&) = delete;
  VisualRegistry& operator=(const VisualRegistry&) = delete;

  // The shown visuals, made again first if the list is out of date.
  std::span<const Entry> Shown();
  // Which making of the list Shown() returned: different for every making in the process, so
  // whoever keeps something per entry (by index) knows when to drop it.
  std::uint64_t Generation() const { return generation_; }
  // The world matrix of entry `index`'s object (translation * rotation * scale of each level,
  // multiplied from the topmost ancestor down), kept until the object's world values change.
  const glm::mat4& WorldMatrix(std::size_t index);

  // Told by the visuals and the engine.
  void Add(MeshVisual& visual);
  void Remove(MeshVisual& visual);
  void Changed() { stale_ = true; }

 private:
  void Rebuild();

  const Engine& engine_;
  std::vector<Entry> shown_;
  // By entry: its object's world matrix and the world version it was made for.
  std::vector<glm::mat4> worlds_;
  std::vector<std::uint32_t> versions_;
  std::vector<bool> worldKnown_;
  std::vector<const GameObject*> walk_;  // the rebuild's stack, kept between rebuilds
  std::uint64_t generation_ = 0;
  bool stale_ = true;
};

}  // namespace fh
