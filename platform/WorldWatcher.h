#pragma once
// Told when the world values of an object it watches go out of date (GameObject::WatchWorld):
// a local change of the object or of an ancestor, or a new parent. A system that keeps a copy of
// many objects' world positions in packed arrays reads each one again only after such a call,
// instead of visiting every object on every pass to ask whether it moved.
//
// The call comes once each time the values go from up to date to out of date (as
// GameObject::WorldVersion changes), from inside the transform write that caused it: it must not
// change the scene, only note what `token` (given at WatchWorld) stands for.
#include <cstdint>

namespace fh {

class WorldWatcher {
 public:
  virtual void WorldInvalidated(std::uint32_t token) = 0;

 protected:
  ~WorldWatcher() = default;
};

}  // namespace fh
