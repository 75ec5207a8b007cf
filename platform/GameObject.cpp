/*
 * Maintains the object tree and two values cached from it: whether an object is active in the
 * hierarchy, and its world pose. Showing, hiding or reparenting recomputes the active flag down
 * the subtree and then hands each change to the engine. The pose is lazy: InvalidateWorld marks a
 * subtree dirty, and ComposeWorld later rebuilds an object from its parent's values. World setters
 * convert to local values first, so the local pose stays the source.
 */
#include "platform/GameObject.h"

#include <algorithm>

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/VisualRegistry.h"

namespace fh {

GameObject::GameObject(Engine& engine, std::string name, std::uint64_t id)
    : point_(std::make_unique<WorldPoint>()), engine_(&engine), name_(std::move(name)), id_(id) {}

GameObject::~GameObject() {
  // Components go first, while the object (and its engine pointer) is still whole.
  while (!components_.empty()) components_.pop_back();
}

// With asserts compiled out, an out-of-range layer is clamped: 40 becomes 31 and -1 becomes 0.
void GameObject::SetLayer(int layer) {
  assert(layer >= 0 && layer < 32 && "layers are 0..31");
  layer_ = std::clamp(layer, 0, 31);
}

void GameObject::RefreshActiveInHierarchy() {
  // Recompute the cached flag for this subtree, then run the lifecycle of what changed, in
  // pre-order. A reaction may show or hide other objects; each change is acted on only if it
  // still holds when its turn comes.
  std::vector<std::pair<GameObject*, bool>> changed;
  std::vector<GameObject*> stack{this};
  bool visualsChanged = false;
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    // A parent is popped before its children are pushed, so its flag is already up to date here.
    const bool now = o->activeSelf_ && (o->parent_ == nullptr || o->parent_->activeInHierarchy_);
    if (now != o->activeInHierarchy_) {
      o->activeInHierarchy_ = now;
      changed.emplace_back(o, now);
      visualsChanged = visualsChanged || o->visuals_ > 0;
    }
    // Pushed in reverse so that the first child is popped first, which gives the pre-order.
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
  }
  if (visualsChanged) engine_->Visuals().Changed();
  if (engine_->IsBuilding()) return;
  for (std::size_t i = 0; i < changed.size(); ++i) {
    GameObject* o = changed[i].first;
    // The liveness test must come first, since an earlier reaction may have destroyed the object.
    // A flag that no longer matches was changed by a nested call, which handles that change
    // itself.
    if (!engine_->IsAlive(o) || o->activeInHierarchy_ != changed[i].second) continue;
    if (changed[i].second) {
      engine_->ObjectShown(*o);
    } else {
      engine_->ObjectHidden(*o);
    }
  }
}

// Under a hidden parent only the object's own flag changes; no lifecycle runs until the parent is
// shown.
void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActiveInHierarchy();
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPose) {
  if (parent == parent_) return;
  for (GameObject* p = parent; p; p = p->parent_) {
    assert(p != this && "an object cannot become its own descendant");
    if (p == this) return;
  }
  // Read before relinking: afterwards these would be composed against the new parent.
  const Vec3 worldPos = Position();
  const Quat worldRot = Rotation();
  const Vec3 worldScale = LossyScale();
  auto& oldList = parent_ ? parent_->children_ : engine_->roots_;
  oldList.erase(std::remove(oldList.begin(), oldList.end(), this), oldList.end());
  parent_ = parent;
  (parent_ ? parent_->children_ : engine_->roots_).push_back(this);
  engine_->Visuals().Changed();  // the scene order moved
  InvalidateWorld();
  if (keepWorldPose) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    // Dividing by the new parent's scale keeps the world size: 6 under a parent of 2 becomes a
    // local 3. An axis where the parent's scale is 0 takes the world value undivided.
    const Vec3 ps = parent_ ? parent_->LossyScale() : Vec3{1.0f};
    SetLocalScale({ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                   ps.z != 0 ? worldScale.z / ps.z : worldScale.z});
  }
  RefreshActiveInHierarchy();
}

GameObject* GameObject::Child(int index) const {
  if (index < 0 || index >= ChildCount()) {
    Log("Object '" + Path() + "' has no child " + std::to_string(index) + " (it has " +
        std::to_string(ChildCount()) + ")");
    return nullptr;
  }
  return children_[static_cast<std::size_t>(index)];
}

GameObject* GameObject::Root() {
  GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

GameObject* GameObject::FindChild(std::string_view name) const {
  for (GameObject* c : children_)
    if (c->name_ == name) return c;
  return nullptr;
}

std::string GameObject::Path() const {
  std::string path = name_;
  for (const GameObject* p = parent_; p; p = p->parent_) path = p->name_ + "/" + path;
  return path;
}

void GameObject::InvalidateWorld() {
  // Stopping here relies on a dirty object having only dirty descendants, which holds because
  // ComposeWorld cleans the parent before the child. Several moves with no read between them
  // therefore raise the version and notify the watcher once.
  if (point_->dirty) return;
  point_->dirty = true;
  ++point_->version;
  if (watcher_) watcher_->WorldInvalidated(watchToken_);
  for (GameObject* child : children_) child->InvalidateWorld();
}

bool GameObject::WatchWorld(WorldWatcher& watcher, std::uint32_t token) {
  // There is one watcher slot: a second request is refused, even from the same watcher, until
  // UnwatchWorld frees it.
  if (watcher_) return false;
  watcher_ = &watcher;
  watchToken_ = token;
  return true;
}

void GameObject::UnwatchWorld(const WorldWatcher& watcher) {
  if (watcher_ == &watcher) watcher_ = nullptr;
}

// Each level is composed from its parent's world values with the same operations in the same
// order as a walk from the topmost ancestor down, so a kept value equals a freshly composed one.
void GameObject::ComposeWorld() const {
  if (parent_) {
    if (parent_->point_->dirty) parent_->ComposeWorld();
    // Scale, then rotate, then move: local (1,0,0) under an unrotated parent at (10,0,0) with
    // scale 2 lands at (12,0,0).
    point_->position = parent_->point_->position + parent_->worldRotation_ * (parent_->worldScale_ * localPosition_);
    worldRotation_ = parent_->worldRotation_ * localRotation_;
    worldScale_ = parent_->worldScale_ * localScale_;
  } else {
    point_->position = localPosition_;
    worldRotation_ = kIdentity * localRotation_;
    worldScale_ = localScale_;
  }
  point_->dirty = false;
}

void GameObject::SetPosition(const Vec3& world) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

void GameObject::SetRotation(const Quat& world) {
  // Takes the parent's rotation off the left, then normalizes so that rounding errors don't build
  // up over repeated calls.
  SetLocalRotation(glm::normalize(InverseRotation(ParentRotation()) * world));
}

Vec3 GameObject::TransformPoint(const Vec3& local) const {
  Vec3 p, s;
  Quat r;
  WorldPose(p, r, s);
  return p + r * (s * local);
}

Vec3 GameObject::InverseTransformPoint(const Vec3& world) const {
  Vec3 p, s;
  Quat r;
  WorldPose(p, r, s);
  // Undoes TransformPoint in reverse order. An axis with scale 0 can't be inverted and is left
  // undivided.
  const Vec3 v = InverseRotation(r) * (world - p);
  return {s.x != 0 ? v.x / s.x : v.x, s.y != 0 ? v.y / s.y : v.y, s.z != 0 ? v.z / s.z : v.z};
}

void GameObject::LookAt(const Vec3& point, const Vec3& up) {
  const Vec3 dir = point - Position();
  if (glm::length(dir) <= 0.0f) return;
  SetRotation(LookRotation(dir, up));
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->owner_ = this;
  // The component borrows the object's world point, which outlives it because the destructor
  // empties the component list first. Owner and point are set before Attached() so that it can use
  // them.
  raw->point_ = point_.get();
  components_.push_back(std::move(component));
  raw->Attached();
  engine_->ComponentAttached(raw);
  return raw;
}

void GameObject::SurviveSceneLoads() {
  if (parent_) {
    Log("Only a root object can survive scene loads; keeping '" + Root()->Path() + "' instead");
  }
  Root()->survive_ = true;
}

// Only the root's flag counts, so a marked object later placed under another parent follows its
// new root.
bool GameObject::SurvivesSceneLoads() const {
  const GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return o->survive_;
}

}  // namespace fh
