#pragma once
// A scene object: a name, a tag, a layer, an active flag of its own, ordered children, a
// transform and components. Objects are created and owned by the Engine; others hold plain
// pointers, valid until the object is destroyed (a scene load destroys all of its objects).
//
// "Active in the scene" means the object and every ancestor are active; showing or hiding an
// object runs the lifecycle reactions of the behaviours below it (see Behaviour.h).
#include <cassert>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/WorldPoint.h"
#include "platform/WorldWatcher.h"

namespace fh {

class Engine;

class GameObject {
 public:
  GameObject(Engine& engine, std::string name, std::uint64_t id);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  std::uint64_t Id() const { return id_; }
  Engine& GetEngine() const { return *engine_; }

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // The tag of an object nobody tagged.
  static constexpr std::string_view kUntaggedTag = "Untagged";
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string_view tag) { tag_ = tag; }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  // Drawing layer 0..31 (the main camera keeps a draw distance per layer).
  int Layer() const { return layer_; }
  void SetLayer(int layer);

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // Hierarchy. Child(i) logs and returns nullptr for an index the object does not have.
  GameObject* Parent() const { return parent_; }
  void SetParent(GameObject* parent, bool keepWorldPose = true);
  int ChildCount() const { return static_cast<int>(children_.size()); }
  GameObject* Child(int index) const;
  const std::vector<GameObject*>& Children() const { return children_; }
  GameObject* Root();
  GameObject* FindChild(std::string_view name) const;  // direct child by name, first match
  // Whether `ancestor` is this object or one above it (false for null).
  bool IsBelow(const GameObject* ancestor) const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (o == ancestor) return true;
    return false;
  }
  std::string Path() const;  // "Canvas/Shop/BuyButton", from the topmost ancestor

  // Transform. Local values are relative to the parent. World values are composed from the
  // parent's world values and kept until a local value of the object or of an ancestor changes,
  // or the object moves to another parent; then they are composed again on the next read.
  // Setting a value to exactly what it holds (bit for bit) changes nothing: an animal that
  // turns to the point it already faces leaves its world values, and those below it, valid.
  Vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(const Vec3& p) {
    if (SameBits(localPosition_, p)) return;
    localPosition_ = p;
    InvalidateWorld();
  }
  Quat LocalRotation() const { return localRotation_; }
  void SetLocalRotation(const Quat& q) {
    if (SameBits(localRotation_, q)) return;
    localRotation_ = q;
    InvalidateWorld();
  }
  Vec3 LocalEulerAngles() const { return ToEulerDegrees(localRotation_); }
  void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(FromEulerDegrees(degrees)); }
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(const Vec3& s) {
    if (SameBits(localScale_, s)) return;
    localScale_ = s;
    InvalidateWorld();
  }

  Vec3 Position() const {
    if (point_->dirty) ComposeWorld();
    return point_->position;
  }
  void SetPosition(const Vec3& world);
  Quat Rotation() const {
    if (point_->dirty) ComposeWorld();
    return worldRotation_;
  }
  void SetRotation(const Quat& world);
  Vec3 EulerAngles() const { return ToEulerDegrees(Rotation()); }
  void SetEulerAngles(const Vec3& degrees) { SetRotation(FromEulerDegrees(degrees)); }
  Vec3 LossyScale() const {
    if (point_->dirty) ComposeWorld();
    return worldScale_;
  }
  // Position(), Rotation() and LossyScale() together (what per-frame systems that need all
  // three use).
  void WorldPose(Vec3& position, Quat& rotation, Vec3& scale) const {
    if (point_->dirty) ComposeWorld();
    position = point_->position;
    rotation = worldRotation_;
    scale = worldScale_;
  }
  // Counts the changes of the world values: it differs from an earlier reading whenever the
  // world values may have changed since (a local change here or above, a new parent). Lets a
  // system keep what it derived from the world pose (a collider's world volume) until then.
  std::uint32_t WorldVersion() const { return point_->version; }
  // Has `watcher` told (with `token`) each time the world values go out of date, until
  // UnwatchWorld. An object has one watch at a time: false, and nothing changes, when it is
  // already watched (by this watcher too). The watcher must outlive the watch.
  bool WatchWorld(WorldWatcher& watcher, std::uint32_t token);
  void UnwatchWorld(const WorldWatcher& watcher);  // nothing when `watcher` is not the one
  Vec3 Forward() const { return Rotation() * kForward; }
  Vec3 Right() const { return Rotation() * kRight; }
  Vec3 Up() const { return Rotation() * kUp; }
  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;
  // Turns the object so its forward points at `point`, keeping `up` as its up where it can.
  void LookAt(const Vec3& point, const Vec3& up = kUp);

  // Components.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
    return out;
  }
  // This object first, then its descendants depth first; hidden ones only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (GameObject* child : children_)
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  Component* Attach(std::unique_ptr<Component> component);

  // Keeps this object (a root) and everything below it through scene loads.
  void SurviveSceneLoads();
  bool SurvivesSceneLoads() const;
  bool IsDestroyed() const { return destroyed_; }

 private:
  friend class Engine;
  friend class VisualRegistry;
  template <class V>
  static bool SameBits(const V& a, const V& b) {
    return std::memcmp(&a, &b, sizeof(V)) == 0;
  }
  void RefreshActiveInHierarchy();
  Quat ParentRotation() const { return parent_ ? parent_->Rotation() : kIdentity; }
  // Marks the world values of this object and of everything below it as out of date. An object
  // whose values are out of date has all of its descendants out of date too, so the walk stops
  // at one that already is.
  void InvalidateWorld();
  // Composes the world values of this object and of its out-of-date ancestors, topmost first.
  void ComposeWorld() const;

  // The world values (see Position()). The out-of-date flag, the version and the position are
  // kept apart from the object (WorldPoint.h); the point is made with the object and never
  // replaced.
  const std::unique_ptr<WorldPoint> point_;
  mutable Quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable Vec3 worldScale_{1.0f};
  WorldWatcher* watcher_ = nullptr;
  std::uint32_t watchToken_ = 0;

  Engine* engine_;
  std::string name_;
  std::string tag_{kUntaggedTag};
  std::uint64_t id_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool survive_ = false;
  bool destroyed_ = false;
  std::uint32_t visuals_ = 0;  // MeshVisuals attached (VisualRegistry)
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  Vec3 localPosition_{0.0f};
  Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 localScale_{1.0f};
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace fh
