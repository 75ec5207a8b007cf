#pragma once
// A piece of data or behaviour attached to a GameObject. The object owns its components; a
// component lives until its object is destroyed or it is destroyed itself (Engine::DestroyComponent).
//
// Every concrete component declares FH_COMPONENT(ClassName) so the engine can copy objects.
// Copies keep their values and references as they are; owner and registration are the copy's own.
// Components of a class are stored together (ComponentPool.h).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/ComponentPool.h"
#include "platform/Math.h"
#include "platform/WorldPoint.h"

namespace fh {

class GameObject;
class Engine;

class Component {
 public:
  Component() = default;
  Component(const Component& other) : enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  virtual std::unique_ptr<Component> Clone() const = 0;
  virtual std::string_view TypeName() const = 0;

  GameObject& Object() const { return *owner_; }
  // Object().Position(), read through the object's WorldPoint: a pass over many components
  // that needs only their objects' positions stays out of the objects themselves.
  Vec3 ObjectPosition() const { return point_->dirty ? ComposedObjectPosition() : point_->position; }
  std::uint32_t ObjectWorldVersion() const { return point_->version; }  // Object().WorldVersion()
  Engine& GetEngine() const;

  // A switched-off component stays attached; what "off" means is the component's own business
  // (a behaviour gets no ticks, a collider no contacts, a renderer draws nothing).
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool on);

  // True once Engine::DestroyComponent or the owner's destruction has been requested.
  bool IsDestroyed() const { return destroyed_; }
  bool IsAttached() const { return owner_ != nullptr; }

 protected:
  // Called after the enabled flag changed (Behaviour turns it into lifecycle reactions).
  virtual void EnabledChanged() {}
  // Called once the component sits on its object (added, or as part of a copy), for components
  // that an engine system keeps a list of (colliders, animators).
  virtual void Attached() {}

 private:
  friend class GameObject;
  friend class Engine;
  Vec3 ComposedObjectPosition() const;

  GameObject* owner_ = nullptr;
  const WorldPoint* point_ = nullptr;  // the owner's
  bool enabled_ = true;
  bool destroyed_ = false;
};

}  // namespace fh

#define FH_COMPONENT(T)                                                                          \
 public:                                                                                         \
  static constexpr std::string_view kClassName = #T;                                             \
  std::unique_ptr<::fh::Component> Clone() const override { return std::make_unique<T>(*this); } \
  std::string_view TypeName() const override { return kClassName; }                            \
  static void* operator new(std::size_t size) { return ::fh::PoolOf<T>().Allocate(size); }     \
  static void operator delete(void* p, std::size_t size) { ::fh::PoolOf<T>().Free(p, size); }
