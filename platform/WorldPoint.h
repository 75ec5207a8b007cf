#pragma once
// The world position of a GameObject, whether it is out of date and how often its world values
// have changed (GameObject::WorldVersion): the part of an object's world values that per-frame
// passes over many objects read (the trigger step asks every collider's object its version). It
// lives in a pool of its own (ComponentPool.h), so the
// points of objects made one after another sit side by side, and a pass that reads them through
// their components (Component::ObjectPosition) walks a few cache lines instead of one object
// each, spread over the heap. The object owns its point; see GameObject::Position().
#include <cstddef>
#include <cstdint>

#include "platform/ComponentPool.h"
#include "platform/Math.h"

namespace fh {

struct WorldPoint {
  bool dirty = true;
  std::uint32_t version = 0;
  Vec3 position{0.0f};

  static void* operator new(std::size_t size) { return PoolOf<WorldPoint>().Allocate(size); }
  static void operator delete(void* p, std::size_t size) { PoolOf<WorldPoint>().Free(p, size); }
};

}  // namespace fh
