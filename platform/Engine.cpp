#include "platform/Engine.h"

#include <algorithm>
#include <cassert>
#include <unordered_set>

#include "platform/Behaviour.h"
#include "platform/Log.h"
#include "platform/ProgressStore.h"

namespace fh {
namespace {
// Game time is a sum of float frame times: a wait or a delay is due when the clock is within
// this much of it, so a 0.1 s wait at 1/60 s frames ends on the sixth frame, not the seventh.
constexpr double kDueSlack = 1e-5;
}  // namespace

Engine::Engine(ProgressStore& store, std::uint64_t seed) : store_(&store), rng_(seed) {}

Engine::~Engine() {
  // Tear the world down through the same path as a scene load, so behaviours unsubscribe from
  // class-level events and nothing outlives its engine.
  std::vector<GameObject*> roots = roots_;
  // The loop walks a copy because DestroyNow removes each root from roots_.
  for (GameObject* r : roots) DestroyNow(r);
  for (auto& s : sequences_)
    if (s.handle) s.handle.destroy();
  sequences_.clear();
}

// ---- Scene list ---------------------------------------------------------------------------

int Engine::AddScene(std::string name, SceneBuilder builder) {
  // The returned index is the position in the order of adding: the first scene gets 0, the second
  // 1.
  scenes_.push_back({std::move(name), std::move(builder)});
  return static_cast<int>(scenes_.size()) - 1;
}

// With duplicate names the scene added first wins; -1 means no match.
int Engine::SceneIndex(std::string_view name) const {
  for (std::size_t i = 0; i < scenes_.size(); ++i)
    if (scenes_[i].name == name) return static_cast<int>(i);
  return -1;
}

const std::string& Engine::SceneName(int index) const {
  // A static empty string gives the returned reference something lasting to point at when the
  // index is out of range.
  static const std::string none;
  return index >= 0 && index < SceneCount() ? scenes_[static_cast<std::size_t>(index)].name : none;
}

const std::string& Engine::ActiveSceneName() const { return SceneName(activeScene_); }

// Loads at once, unlike LoadScene, which waits for the end of the frame. Calling this from a
// behaviour's callback would destroy objects while Step is still walking them.
void Engine::StartScene(int index) {
  if (index < 0 || index >= SceneCount()) {
    Log("There is no scene with build index " + std::to_string(index) + "; nothing was loaded");
    return;
  }
  DoSceneLoad(index);
}

void Engine::LoadScene(int index) {
  if (index < 0 || index >= SceneCount()) {
    Log("There is no scene with build index " + std::to_string(index) + "; the load was ignored");
    return;
  }
  // A later request in the same frame overwrites this one, so only the last scene asked for is
  // loaded.
  pendingLoad_ = index;
}

void Engine::LoadScene(std::string_view name) {
  const int index = SceneIndex(name);
  if (index < 0) {
    Log("There is no scene named '" + std::string(name) + "'; the load was ignored");
    return;
  }
  pendingLoad_ = index;
}

void Engine::ReloadScene() { LoadScene(activeScene_); }

void Engine::DoSceneLoad(int index) {
  // A scene change is a pause in play: what the scene left is saved, and the journal is folded
  // into the save file away from the frames of play.
  store_->Commit();
  store_->Checkpoint();
  // Roots to leave are gathered first, since DestroyNow edits roots_. Only a root's own survive_
  // flag counts; its children go or stay with it.
  std::vector<GameObject*> leaving;
  for (GameObject* r : roots_)
    if (!r->survive_) leaving.push_back(r);
  for (GameObject* r : leaving) DestroyNow(r);
  destroys_.clear();
  // Systems are told after the old objects are gone and before the builder makes new ones.
  for (auto& phase : systems_)
    for (auto& s : phase) s->SceneUnloaded(*this);

  // What remains in roots_ now was there before the build, so any root missing from this set
  // afterwards was made by the builder and still needs its lifecycle calls.
  std::unordered_set<GameObject*> survivors(roots_.begin(), roots_.end());
  activeScene_ = index;
  ++buildDepth_;
  scenes_[static_cast<std::size_t>(index)].builder(*this);
  --buildDepth_;
  std::vector<GameObject*> built;
  for (GameObject* r : roots_)
    if (!survivors.count(r)) built.push_back(r);
  // A reaction of one new object may destroy another, so each is checked just before its turn.
  for (GameObject* r : built)
    if (IsAlive(r)) RunLifecycleFor(*r);
}

// ---- The frame ----------------------------------------------------------------------------

// Step runs each phase's systems at its own place: a new FramePhase needs its line there.
static_assert(kFramePhaseCount == 4, "every FramePhase has its line in Engine::Step");

void Engine::Step(float realDeltaSeconds) {
  if (realDeltaSeconds < 0.0f) realDeltaSeconds = 0.0f;
  unscaledDeltaTime_ = realDeltaSeconds;
  deltaTime_ = realDeltaSeconds * timeScale_;
  gameTime_ += deltaTime_;
  realTime_ += realDeltaSeconds;
  ++frameCount_;

  // 1. Behaviours first: their ticks read the state the last frame left and queue input-free work.
  RunTicks();
  // 2. Pointer events after the ticks, so a tap sees this frame's positions and a handler's
  //    changes are visible to the contacts below.
  for (auto& s : systems_[static_cast<std::size_t>(FramePhase::Input)]) s->Step(*this);
  // 2b. Solid bodies are pushed out of obstacles and each other, where the ticks left them.
  for (auto& s : systems_[static_cast<std::size_t>(FramePhase::Bodies)]) s->Step(*this);
  // 3. Contacts are gathered over the moved objects, then handed out; animation events follow.
  for (auto& s : systems_[static_cast<std::size_t>(FramePhase::Contacts)]) s->Step(*this);
  for (auto& s : systems_[static_cast<std::size_t>(FramePhase::Animation)]) s->Step(*this);
  // 4-5. Timers run after everything that may schedule them this frame.
  RunDelayedCalls();
  RunSequences();
  // 6. Late ticks see the frame's final state (cameras follow what moved).
  RunLateTicks();
  // 7. Nothing was deleted while lists were walked; now it is safe.
  FlushDestroys();
  CompactBehaviours();
  store_->EndFrame(realTime_);
  // 8. A requested load replaces the scene before the next frame starts.
  if (pendingLoad_ >= 0) {
    const int index = pendingLoad_;
    pendingLoad_ = -1;
    DoSceneLoad(index);
  }
}

void Engine::SetTimeScale(float scale) {
  scale = scale < 0.0f ? 0.0f : scale;
  // Pausing saves what waits for its commit and folds the journal in, as a scene change does.
  if (scale == 0.0f && timeScale_ != 0.0f) {
    store_->Commit();
    store_->Checkpoint();
  }
  timeScale_ = scale;
}

void Engine::RunTicks() {
  // The count is fixed up front: behaviours added during the passes wait for the next frame.
  // Entries may turn null on the way, but none move, so the indices stay good.
  const std::size_t n = behaviours_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_[i];
    // All first runs finish before the first Tick, so a tick can rely on what other started
    // behaviours set up. One switched on during the tick pass has started_ still false and gets
    // both calls next frame.
    if (b && b->IsRunning() && !b->started_) {
      b->started_ = true;
      b->FirstRun();
    }
  }
  for (std::size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_[i];
    if (b && b->IsRunning() && b->started_) b->Tick();
  }
}

void Engine::RunLateTicks() {
  const std::size_t n = behaviours_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_[i];
    if (b && b->IsRunning() && b->started_) b->LateTick();
  }
}

// ---- Delayed calls ------------------------------------------------------------------------

void Engine::ScheduleCall(Behaviour* owner, std::string_view handler, float delaySeconds) {
  // The name is checked now, so a wrong one is logged where the call is scheduled and not when it
  // would fire.
  if (!owner->HasHandler(handler)) {
    Log(std::string(owner->ClassName()) + " has no handler '" + std::string(handler) +
        "' to call later; nothing was scheduled");
    return;
  }
  // Zero and negative delays are due at once: scheduled from a tick, such a call still runs this
  // frame, because RunDelayedCalls comes later in Step.
  const double delay = delaySeconds > 0.0f ? delaySeconds : 0.0;
  calls_.push_back({owner, std::string(handler), gameTime_ + delay, nextCallOrder_++});
}

// An empty handler name matches all of the owner's calls. Those already moved to firing_ only lose
// their owner, since RunDelayedCalls may be walking that list by index; it skips entries without
// one.
void Engine::CancelCalls(const Behaviour* owner, std::string_view handler) {
  auto matches = [&](const PendingCall& c) { return c.owner == owner && (handler.empty() || c.handler == handler); };
  calls_.erase(std::remove_if(calls_.begin(), calls_.end(), matches), calls_.end());
  for (auto& c : firing_)
    if (matches(c)) c.owner = nullptr;
}

// Looks only at waiting calls. One that is being fired has left calls_, so a handler asking about
// itself gets false unless it was scheduled again.
bool Engine::HasCall(const Behaviour* owner, std::string_view handler) const {
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](const PendingCall& c) { return c.owner == owner && (handler.empty() || c.handler == handler); });
}

void Engine::RunDelayedCalls() {
  // Calls scheduled while this step runs wait for a later frame, so a chain of zero delays
  // advances one link per frame instead of looping here.
  const double now = gameTime_ + kDueSlack;
  auto due = [&](const PendingCall& c) { return c.due <= now; };
  if (std::none_of(calls_.begin(), calls_.end(), due)) return;
  // Due calls move to a list of their own before any runs, so handlers can schedule and cancel
  // freely without disturbing this walk.
  firing_.clear();
  for (auto& c : calls_)
    if (due(c)) firing_.push_back(c);
  calls_.erase(std::remove_if(calls_.begin(), calls_.end(), due), calls_.end());
  std::sort(firing_.begin(), firing_.end(), [](const PendingCall& a, const PendingCall& b) {
    // Earliest due time first, then order of scheduling: calls due at 1.0, 0.5 and 1.0 run as
    // second, first, third.
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  for (std::size_t i = 0; i < firing_.size(); ++i) {
    Behaviour* owner = firing_[i].owner;
    if (!owner) continue;
    const std::string handler = firing_[i].handler;
    owner->Call(handler);
  }
  firing_.clear();
}

// ---- Timed sequences ----------------------------------------------------------------------

void Engine::StartSequence(Behaviour* owner, Sequence sequence) {
  // From here the engine owns the coroutine frame and must destroy it on each way out: here when
  // refused, in ResumeSequence when finished, or in StopSequences.
  Sequence::Handle h = sequence.Release();
  if (!h) return;
  if (!owner->Object().ActiveInHierarchy()) {
    Log(std::string(owner->ClassName()) + " on hidden object '" + owner->Object().Path() +
        "' cannot start a sequence; it was dropped");
    h.destroy();
    return;
  }
  // The engine pointer must be set before the first resume. That first step runs inside this call,
  // up to the sequence's first wait.
  h.promise().engine = this;
  sequences_.push_back({owner, h, frameCount_});
  ResumeSequence(sequences_.size() - 1);
}

void Engine::ResumeSequence(std::size_t index) {
  sequences_[index].running = true;
  // Recording the frame keeps RunSequences from stepping a sequence a second time in the frame
  // that started it.
  sequences_[index].lastStepFrame = frameCount_;
  // The handle is copied because the body may start other sequences, and a growing vector would
  // invalidate a reference held across resume.
  Sequence::Handle h = sequences_[index].handle;
  h.resume();
  RunningSequence& s = sequences_[index];  // the vector may have grown meanwhile
  s.running = false;
  // A stop requested by the body itself takes effect here, once the coroutine is suspended and its
  // frame can be destroyed. The emptied entry stays in place until RunSequences sweeps it.
  if (h.done() || s.stopRequested) {
    h.destroy();
    s.handle = {};
    s.owner = nullptr;
  }
}

void Engine::StopSequences(const Behaviour* owner) {
  for (auto& s : sequences_) {
    if (s.owner != owner || !s.handle) continue;
    // Destroying a coroutine while it executes is undefined behaviour, so a running one is only
    // marked.
    if (s.running) {
      s.stopRequested = true;  // destroyed when its current step returns
    } else {
      s.handle.destroy();
      s.handle = {};
      s.owner = nullptr;
    }
  }
}

void Engine::RunSequences() {
  // Sequences started by a step during this walk fall beyond n and had their first step in
  // StartSequence.
  const std::size_t n = sequences_.size();
  for (std::size_t i = 0; i < n; ++i) {
    RunningSequence& s = sequences_[i];
    if (!s.handle || s.running || s.lastStepFrame == frameCount_) continue;
    auto& p = s.handle.promise();
    // Any other kind of wait is ready on the next frame. A Predicate wait with an empty function
    // is never ready.
    bool ready = true;
    if (p.kind == Sequence::promise_type::WaitKind::Until) {
      ready = p.until <= gameTime_ + kDueSlack;
    } else if (p.kind == Sequence::promise_type::WaitKind::Predicate) {
      ready = p.predicate && p.predicate();
    }
    if (ready) ResumeSequence(i);
  }
  // Entries may be erased only when no sequence is mid-step, because ResumeSequence looks its
  // entry up by index after the resume.
  if (std::none_of(sequences_.begin(), sequences_.end(), [](const RunningSequence& s) { return s.running; })) {
    sequences_.erase(std::remove_if(sequences_.begin(), sequences_.end(),
                                    [](const RunningSequence& s) { return !s.handle; }),
                     sequences_.end());
  }
}

// ---- Objects ------------------------------------------------------------------------------

GameObject* Engine::CreateObject(std::string name, GameObject* parent) {
  const std::uint64_t id = nextObjectId_++;
  auto owned = std::make_unique<GameObject>(*this, std::move(name), id);
  GameObject* o = owned.get();
  objects_.emplace(id, std::move(owned));
  // live_ holds the bare pointers so that IsAlive can test one without reading through it.
  live_.insert(o);
  if (parent) {
    o->parent_ = parent;
    parent->children_.push_back(o);
    // A new child starts shown or hidden with its parent; no lifecycle calls are needed yet, as it
    // has no components.
    o->activeInHierarchy_ = parent->activeInHierarchy_;
  } else {
    roots_.push_back(o);
  }
  return o;
}

GameObject* Engine::CopyTree(const GameObject& original, GameObject* parent) {
  GameObject* copy = CreateObject(original.name_, parent);
  copy->tag_ = original.tag_;
  copy->layer_ = original.layer_;
  copy->activeSelf_ = original.activeSelf_;
  // Visibility is settled before components are attached, because ComponentAttached reads it.
  copy->activeInHierarchy_ = copy->activeSelf_ && (!parent || parent->activeInHierarchy_);
  copy->SetLocalPosition(original.localPosition_);
  copy->SetLocalRotation(original.localRotation_);
  copy->SetLocalScale(original.localScale_);
  // Components whose destruction has been requested are still in the list until the flush, and
  // must not be carried into the copy.
  for (const auto& c : original.components_)
    if (!c->IsDestroyed()) copy->Attach(c->Clone());
  for (GameObject* child : original.children_) CopyTree(*child, copy);
  return copy;
}

GameObject* Engine::Copy(const GameObject& original, GameObject* parent) {
  // Holding buildDepth_ up keeps Created from running on a half-copied tree. The lifecycle runs
  // below once the tree is complete, or is left to an enclosing build.
  ++buildDepth_;
  // The copy is made as a root and given its parent afterwards, so copying an object under itself
  // does not walk into the new copy.
  GameObject* copy = CopyTree(original, nullptr);
  // A root's local pose is its world pose, so the copy takes the original's world values: local
  // (1, 0, 0) under an unrotated, unscaled parent at (5, 0, 0) becomes (6, 0, 0).
  copy->SetLocalPosition(original.Position());
  copy->SetLocalRotation(original.Rotation());
  copy->SetLocalScale(original.LossyScale());
  copy->activeInHierarchy_ = copy->activeSelf_;
  if (parent) copy->SetParent(parent, true);
  --buildDepth_;
  if (buildDepth_ == 0 && copy->activeInHierarchy_) RunLifecycleFor(*copy);
  return copy;
}

void Engine::Destroy(GameObject* object, float delaySeconds) {
  if (!object || !IsAlive(object)) return;
  // The id is stored, not the pointer, so a request outliving its object finds nothing. Without a
  // delay the due time is -1, which makes the request due at the next flush.
  const double due = delaySeconds > 0.0f ? gameTime_ + delaySeconds : -1.0;
  destroys_.push_back({object->id_, due});
}

void Engine::DestroyComponent(Component* component) {
  if (!component || component->destroyed_) return;
  component->destroyed_ = true;
  visuals_.Changed();
  componentDestroys_.push_back(component);
}

bool Engine::IsAlive(const GameObject* object) const {
  // Never dereferences: the pointer may be one whose object is gone.
  return object && live_.count(object) && !object->destroyed_;
}

GameObject* Engine::FindById(std::uint64_t id) const {
  auto it = objects_.find(id);
  return it != objects_.end() && !it->second->destroyed_ ? it->second.get() : nullptr;
}

// Matches part by part: "Camp/Tent" finds the root Camp, then its child Tent. The first root of
// that name is taken for good; a second Camp is not tried if the first has no Tent. Hidden objects
// are found too.
GameObject* Engine::FindByPath(std::string_view path) const {
  GameObject* current = nullptr;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view part = path.substr(start, end - start);
    if (!current) {
      for (GameObject* r : roots_)
        if (r->name_ == part) {
          current = r;
          break;
        }
    } else {
      current = current->FindChild(part);
    }
    if (!current) return nullptr;
    start = end + 1;
  }
  return current;
}

// A behaviour that is switched off still counts, since only the object's visibility is tested.
bool Engine::IsCandidate(const Behaviour* b, bool includeInactive) const {
  return !b->IsDestroyed() && !b->Object().destroyed_ && (includeInactive || b->Object().activeInHierarchy_);
}

void Engine::FlushDestroys() {
  if (!componentDestroys_.empty()) {
    std::vector<Component*> list;
    list.swap(componentDestroys_);
    for (Component* c : list) {
      GameObject& owner = c->Object();
      if (auto* b = dynamic_cast<Behaviour*>(c)) {
        if (b->activated_) Deactivate(*b);
        if (b->created_) b->Destroyed();
      }
      auto& comps = owner.components_;
      visuals_.Changed();
      comps.erase(std::remove_if(comps.begin(), comps.end(), [c](const auto& p) { return p.get() == c; }), comps.end());
    }
  }
  if (destroys_.empty()) return;
  const double now = gameTime_ + kDueSlack;
  std::vector<std::uint64_t> due;
  for (const auto& d : destroys_)
    if (d.due <= now) due.push_back(d.objectId);
  destroys_.erase(std::remove_if(destroys_.begin(), destroys_.end(), [&](const PendingDestroy& d) { return d.due <= now; }),
                  destroys_.end());
  for (std::uint64_t id : due) {
    auto it = objects_.find(id);
    if (it != objects_.end()) DestroyNow(it->second.get());
  }
}

void Engine::CollectSubtree(GameObject* object, std::vector<GameObject*>& out) {
  out.push_back(object);
  for (GameObject* c : object->children_) CollectSubtree(c, out);
}

void Engine::DestroyNow(GameObject* object) {
  // The flag on the whole subtree makes a nested call for any of its objects return here.
  if (!object || object->destroyed_) return;
  std::vector<GameObject*> subtree;
  CollectSubtree(object, subtree);
  // Reactions first, while every object of the subtree is still whole.
  for (GameObject* o : subtree) o->destroyed_ = true;
  for (GameObject* o : subtree) {
    for (auto& c : o->components_) {
      auto* b = dynamic_cast<Behaviour*>(c.get());
      if (!b) continue;
      if (b->activated_) Deactivate(*b);
      if (b->created_) b->Destroyed();
    }
  }
  auto& siblings = object->parent_ ? object->parent_->children_ : roots_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), object), siblings.end());
  // The subtree lists parents before children, so walking it backwards frees children first.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    const std::uint64_t id = (*it)->id_;  // a copy: erase destroys the object the key lives in
    live_.erase(*it);
    objects_.erase(id);
  }
}

// ---- Lifecycle ----------------------------------------------------------------------------

void Engine::ComponentAttached(Component* component) {
  visuals_.Changed();  // a list entry names the components that dress its visual
  auto* b = dynamic_cast<Behaviour*>(component);
  if (!b) return;
  b->slot_ = static_cast<std::uint32_t>(behaviours_.size());
  behaviours_.push_back(b);
  if (buildDepth_ > 0 || !component->Object().activeInHierarchy_) return;
  b->created_ = true;
  b->Created();
  if (b->Enabled() && !b->activated_ && b->Object().activeInHierarchy_ && !b->IsDestroyed()) Activate(*b);
}

void Engine::BehaviourGone(Behaviour* behaviour) {
  if (behaviour->slot_ < behaviours_.size() && behaviours_[behaviour->slot_] == behaviour) {
    // The entry is nulled and not erased, so a tick pass in progress keeps its indices.
    behaviours_[behaviour->slot_] = nullptr;
    behavioursHaveHoles_ = true;
  }
  CancelCalls(behaviour, {});
  StopSequences(behaviour);
}

void Engine::CompactBehaviours() {
  if (!behavioursHaveHoles_) return;
  // The order of the rest is kept: in [A, null, C], C moves from slot 2 to slot 1.
  behaviours_.erase(std::remove(behaviours_.begin(), behaviours_.end(), nullptr), behaviours_.end());
  for (std::size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->slot_ = static_cast<std::uint32_t>(i);
  behavioursHaveHoles_ = false;
}

void Engine::RunLifecycleFor(GameObject& object) {
  if (!object.activeInHierarchy_ || object.destroyed_) return;
  ObjectShown(object);
  // Parents react before children. The list is copied because reactions may change it, and IsAlive
  // drops entries freed meanwhile.
  const std::vector<GameObject*> children = object.children_;
  for (GameObject* c : children)
    if (IsAlive(c)) RunLifecycleFor(*c);
}

void Engine::ObjectShown(GameObject& object) {
  // Index loop: a reaction may add components to this object.
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    auto* b = dynamic_cast<Behaviour*>(object.components_[i].get());
    if (!b || b->IsDestroyed()) continue;
    if (!object.activeInHierarchy_) return;
    // Created runs once in a behaviour's life, while Activated runs again each time the object is
    // shown after being hidden.
    if (!b->created_) {
      b->created_ = true;
      b->Created();
    }
    if (b->Enabled() && !b->activated_ && object.activeInHierarchy_) Activate(*b);
  }
}

void Engine::ObjectHidden(GameObject& object) {
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    auto* b = dynamic_cast<Behaviour*>(object.components_[i].get());
    if (!b) continue;
    // Hiding ends sequences for good, so showing the object again does not resume them. Delayed
    // calls are left pending.
    StopSequences(b);
    if (b->activated_) Deactivate(*b);
  }
}

void Engine::BehaviourEnabledChanged(Behaviour& b) {
  // During a build the change needs no reaction, as the lifecycle run afterwards reads the final
  // enabled flag.
  if (buildDepth_ > 0 || b.IsDestroyed()) return;
  const bool shown = b.Object().activeInHierarchy_;
  if (b.Enabled()) {
    if (!shown) return;
    if (!b.created_) {
      b.created_ = true;
      b.Created();
    }
    if (!b.activated_ && b.Enabled()) Activate(b);
  } else if (b.activated_) {
    Deactivate(b);
  }
}

void Engine::Activate(Behaviour& b) {
  // The flag changes before the callback, so a behaviour that switches itself off inside Activated
  // is seen as active and gets its Deactivated.
  b.activated_ = true;
  b.Activated();
}

void Engine::Deactivate(Behaviour& b) {
  b.activated_ = false;
  b.Deactivated();
}

}  // namespace fh
