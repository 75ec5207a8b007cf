#pragma once
// The engine core: scene list, objects, the frame, game time, delayed calls and timed sequences.
// One Engine is one run of the game; everything runs on the thread that calls Step().
//
// The frame, in order (Engine::Step):
//   1. FirstRun of behaviours that are due, then every running behaviour's Tick
//   2. pointer events and the button handlers they cause           (FramePhase::Input)
//   2b. solid bodies pushed out of obstacles and each other        (FramePhase::Bodies)
//   3. trigger contacts, then animation events                     (FramePhase::Contacts, Animation)
//   4. delayed calls that came due
//   5. steps of timed sequences
//   6. every running behaviour's LateTick
//   7. destruction requested during the frame; the store's end of frame (ProgressStore::EndFrame
//      decides whether the frame's writes are committed now)
//   8. a scene load requested during the frame
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/CanvasLayout.h"
#include "platform/FrameSystem.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Sequence.h"
#include "platform/ServiceRegistry.h"
#include "platform/TypeKey.h"
#include "platform/VisualRegistry.h"

namespace fh {

class Behaviour;
class ProgressStore;

// Builds a scene's objects. Lifecycle reactions wait until the builder has returned, so a
// builder may fill every field before any behaviour is created.
using SceneBuilder = std::function<void(Engine&)>;

class Engine {
 public:
  explicit Engine(ProgressStore& store, std::uint64_t seed = 0);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // ---- Scene list -------------------------------------------------------------------------
  // Scenes get build indices in the order they are added.
  int AddScene(std::string name, SceneBuilder builder);
  int SceneCount() const { return static_cast<int>(scenes_.size()); }
  int SceneIndex(std::string_view name) const;  // -1 when there is none
  const std::string& SceneName(int index) const;
  // Loads now, outside any frame: for start-up and tests.
  void StartScene(int index);
  // Every load commits the store and asks for its checkpoint first.
  // Requests a load; it takes effect after the current frame. A second request in the same
  // frame replaces the first. An unknown scene is logged and ignored.
  void LoadScene(int index);
  void LoadScene(std::string_view name);
  void ReloadScene();
  int ActiveSceneIndex() const { return activeScene_; }
  const std::string& ActiveSceneName() const;
  bool HasPendingLoad() const { return pendingLoad_ >= 0; }

  // ---- The frame --------------------------------------------------------------------------
  // One frame of `realDeltaSeconds`; game time advances by it times the time scale.
  void Step(float realDeltaSeconds);
  std::uint64_t FrameCount() const { return frameCount_; }

  // ---- Time -------------------------------------------------------------------------------
  float DeltaTime() const { return deltaTime_; }
  float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
  double GameTime() const { return gameTime_; }
  double RealTime() const { return realTime_; }
  float TimeScale() const { return timeScale_; }
  // A scale of 0 (pause) commits the store and asks for its checkpoint.
  void SetTimeScale(float scale);

  // ---- Objects ----------------------------------------------------------------------------
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  // A copy of the object and everything below it, components included, with the same
  // transform, placed under `parent` (nullptr: a root). References are copied as they are.
  GameObject* Copy(const GameObject& original, GameObject* parent = nullptr);
  // Destroys the object and its descendants at the end of this frame, or after `delaySeconds`
  // of game time. Their behaviours are deactivated and destroyed first.
  void Destroy(GameObject* object, float delaySeconds = 0.0f);
  void DestroyComponent(Component* component);
  // Whether the pointer still names a live object. A pointer kept across frames may outlive its
  // object (and its address be reused); systems that remember objects keep ids (FindById).
  bool IsAlive(const GameObject* object) const;
  // The live object with this id (GameObject::Id), or nullptr once it is destroyed: lets a
  // system remember an object across frames without holding a pointer that may dangle.
  GameObject* FindById(std::uint64_t id) const;
  const std::vector<GameObject*>& Roots() const { return roots_; }
  // The object at a path of names from a root ("Canvas/Shop/BuyButton"), hidden or not.
  GameObject* FindByPath(std::string_view path) const;

  // The first behaviour of class T (in creation order) on an object active in the scene, or on
  // any live object when includeInactive.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (Behaviour* b : behaviours_) {
      if (!b) continue;
      if (auto* t = dynamic_cast<T*>(b); t && IsCandidate(b, includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Behaviour* b : behaviours_)
      if (auto* t = b ? dynamic_cast<T*>(b) : nullptr; t && IsCandidate(b, includeInactive)) out.push_back(t);
    return out;
  }
  const std::vector<Behaviour*>& Behaviours() const { return behaviours_; }
  // The visuals shown in the scene, in scene order (what the front end draws). The list is
  // derived from the scene and made again on demand, so a reader of a const engine may ask.
  VisualRegistry& Visuals() const { return visuals_; }

  // ---- Shared services ---------------------------------------------------------------------
  ProgressStore& Store() const { return *store_; }
  Random& Rng() { return rng_; }
  ServiceRegistry& Services() { return services_; }
  // The UI canvas in canvas units, origin bottom left: the 1280 x 720 reference widened (or
  // made taller) to the window's shape by the front end, so elements anchored to an edge stay
  // at that edge. Runs without a window keep the reference.
  Vec2 CanvasSize() const { return canvasSize_; }
  void SetCanvasSize(Vec2 size) { canvasSize_ = size; }
  // The placements the UI takes on that canvas (see CanvasLayout.h).
  CanvasLayout Layout() const { return layout_; }
  void SetCanvasLayout(CanvasLayout layout) { layout_ = layout; }

  // The frame system of type T, created on first use (see FrameSystem.h).
  template <class T>
  T& System() {
    auto it = systemIndex_.find(TypeKey<T>());
    if (it != systemIndex_.end()) return static_cast<T&>(*it->second);
    // A system that needs the engine outside its Step (a query, a front end's call) takes it
    // in its constructor.
    std::unique_ptr<T> owned;
    if constexpr (std::is_constructible_v<T, Engine&>)
      owned = std::make_unique<T>(*this);
    else
      owned = std::make_unique<T>();
    T& ref = *owned;
    systemIndex_[TypeKey<T>()] = owned.get();
    static_assert(T::kPhase < FramePhase::Count, "a system runs in one of the frame's phases");
    systems_[static_cast<std::size_t>(T::kPhase)].push_back(std::move(owned));
    return ref;
  }
  template <class T>
  T* FindSystem() const {
    auto it = systemIndex_.find(TypeKey<T>());
    return it == systemIndex_.end() ? nullptr : static_cast<T*>(it->second);
  }

  // Graphics quality level from 1 (low), as chosen: what the renderer spends, never what the
  // game does. The levels are the rows of kinds/QualityProfiles.h; the front end draws a level
  // outside them as the nearest one.
  int QualityLevel() const { return qualityLevel_; }
  void SetQualityLevel(int level) { qualityLevel_ = level; }

  // Asks the application to end after this frame.
  void Quit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

  // ---- Used by Behaviour and GameObject ----------------------------------------------------
  void ScheduleCall(Behaviour* owner, std::string_view handler, float delaySeconds);
  void CancelCalls(const Behaviour* owner, std::string_view handler);  // "" cancels all
  bool HasCall(const Behaviour* owner, std::string_view handler) const;
  void StartSequence(Behaviour* owner, Sequence sequence);
  void StopSequences(const Behaviour* owner);
  void ComponentAttached(Component* component);
  void BehaviourEnabledChanged(Behaviour& behaviour);
  void BehaviourGone(Behaviour* behaviour);
  void ObjectShown(GameObject& object);
  void ObjectHidden(GameObject& object);
  bool IsBuilding() const { return buildDepth_ > 0; }

 private:
  friend class GameObject;
  struct SceneEntry {
    std::string name;
    SceneBuilder builder;
  };
  struct PendingCall {
    Behaviour* owner;
    std::string handler;
    double due;
    std::uint64_t order;
  };
  struct RunningSequence {
    Behaviour* owner;
    Sequence::Handle handle;
    std::uint64_t lastStepFrame = 0;
    bool running = false;
    bool stopRequested = false;
  };
  struct PendingDestroy {
    std::uint64_t objectId;
    double due;
  };

  bool IsCandidate(const Behaviour* b, bool includeInactive) const;
  void RunTicks();
  void RunDelayedCalls();
  void RunSequences();
  void RunLateTicks();
  void FlushDestroys();
  void DoSceneLoad(int index);
  void DestroyNow(GameObject* object);
  void CollectSubtree(GameObject* object, std::vector<GameObject*>& out);
  void RunLifecycleFor(GameObject& object);
  void Activate(Behaviour& b);
  void Deactivate(Behaviour& b);
  void ResumeSequence(std::size_t index);
  void CompactBehaviours();
  GameObject* CopyTree(const GameObject& original, GameObject* parent);

  ProgressStore* store_;
  Random rng_;
  ServiceRegistry services_;
  Vec2 canvasSize_{1280.0f, 720.0f};
  CanvasLayout layout_ = CanvasLayout::Reference;

  std::vector<SceneEntry> scenes_;
  int activeScene_ = -1;
  int pendingLoad_ = -1;

  float timeScale_ = 1.0f;
  float deltaTime_ = 0.0f;
  float unscaledDeltaTime_ = 0.0f;
  double gameTime_ = 0.0;
  double realTime_ = 0.0;
  std::uint64_t frameCount_ = 0;
  bool quitRequested_ = false;
  int qualityLevel_ = 1;

  std::uint64_t nextObjectId_ = 1;
  mutable VisualRegistry visuals_{*this};  // before the objects: it outlives every visual
  std::unordered_map<std::uint64_t, std::unique_ptr<GameObject>> objects_;
  std::unordered_set<const GameObject*> live_;
  std::vector<GameObject*> roots_;
  std::vector<Behaviour*> behaviours_;  // creation order; destroyed entries become nullptr
  bool behavioursHaveHoles_ = false;
  int buildDepth_ = 0;                  // > 0 while a builder or a copy runs
  std::vector<GameObject*> builtRoots_;

  std::vector<PendingCall> calls_;
  std::uint64_t nextCallOrder_ = 0;
  std::vector<RunningSequence> sequences_;
  std::vector<PendingCall> firing_;     // the delayed calls of the current step
  std::vector<PendingDestroy> destroys_;
  std::vector<Component*> componentDestroys_;

  std::array<std::vector<std::unique_ptr<FrameSystem>>, kFramePhaseCount> systems_;  // by FramePhase
  std::unordered_map<const void*, FrameSystem*> systemIndex_;  // by TypeKey
};

}  // namespace fh
