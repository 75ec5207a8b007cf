#include "platform/VisualRegistry.h"

#include <atomic>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Material.h"
#include "platform/MeshVisual.h"
#include "platform/SkinnedMesh.h"

namespace fh {

namespace {
std::atomic<std::uint64_t> nextGeneration{1};

glm::mat4 LocalMatrix(const GameObject& o) {
  return glm::translate(glm::mat4(1.0f), o.LocalPosition()) * glm::mat4_cast(o.LocalRotation()) *
         glm::scale(glm::mat4(1.0f), o.LocalScale());
}

// The same product a walk from the topmost ancestor down makes, level by level.
glm::mat4 ComposedMatrix(const GameObject& o) {
  if (!o.Parent()) return LocalMatrix(o);
  return ComposedMatrix(*o.Parent()) * LocalMatrix(o);
}
}  // namespace

void VisualRegistry::Add(MeshVisual& visual) {
  ++visual.Object().visuals_;
  stale_ = true;
}

void VisualRegistry::Remove(MeshVisual& visual) {
  --visual.Object().visuals_;
  // Nothing listed may point at it until the list is made again.
  if (visual.slot_ < shown_.size() && shown_[visual.slot_].visual == &visual) shown_[visual.slot_] = Entry{};
  stale_ = true;
}

std::span<const VisualRegistry::Entry> VisualRegistry::Shown() {
  if (stale_) Rebuild();
  return shown_;
}

void VisualRegistry::Rebuild() {
  stale_ = false;
  generation_ = nextGeneration.fetch_add(1);
  shown_.clear();
  const auto& roots = engine_.Roots();
  walk_.assign(roots.rbegin(), roots.rend());
  while (!walk_.empty()) {
    const GameObject* o = walk_.back();
    walk_.pop_back();
    if (!o->ActiveInHierarchy()) continue;
    if (o->visuals_ > 0) {
      Entry dress{nullptr, o, o->GetComponent<SkinnedMeshRenderer>(), o->GetComponent<MeshRenderer>(),
                  o->GetComponent<Animator>()};
      if (!dress.animator && o->Parent()) dress.animator = o->Parent()->GetComponent<Animator>();
      for (const auto& c : o->Components()) {
        auto* v = dynamic_cast<MeshVisual*>(c.get());
        if (!v || v->IsDestroyed()) continue;
        v->slot_ = static_cast<std::uint32_t>(shown_.size());
        dress.visual = v;
        shown_.push_back(dress);
      }
    }
    for (auto it = o->Children().rbegin(); it != o->Children().rend(); ++it) walk_.push_back(*it);
  }
  worlds_.resize(shown_.size());
  versions_.resize(shown_.size());
  worldKnown_.assign(shown_.size(), false);
}

const glm::mat4& VisualRegistry::WorldMatrix(std::size_t index) {
  const GameObject& o = *shown_[index].object;
  if (!worldKnown_[index] || versions_[index] != o.WorldVersion()) {
    worlds_[index] = ComposedMatrix(o);
    // Composing the object's own world values makes its next change count as one (an object
    // whose values are already out of date is not told again).
    (void)o.Position();
    versions_[index] = o.WorldVersion();
    worldKnown_[index] = true;
  }
  return worlds_[index];
}

}  // namespace fh
