/*
 * Picks a clip from bool flags, moves its time on and fires the events passed. A controller is
 * filled first, flags and clips before the rules that name them, and is then shared by its
 * animators. In the animation step, Step has each eligible animator run Advance, which asks Choose
 * for a clip and appends due events to one list; Fire starts on that list only after the last
 * Advance. Each animator keeps its index in the system's array, from attachment until its
 * destructor gives it up.
 */
#include "platform/Animator.h"

#include <algorithm>
#include <cassert>
#include <iterator>

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace fh {

// ---- AnimatorController -------------------------------------------------------------------

int AnimatorController::AddBool(std::string name) {
  // Declare flags before making animators from the controller: an animator takes its flag count
  // once, in its constructor, and Choose indexes the values by flag id.
  assert(FlagId(name) < 0 && "animation flag declared twice");
  flags_.push_back(std::move(name));
  return static_cast<int>(flags_.size()) - 1;
}

int AnimatorController::AddClip(AnimationClip clip) {
  assert(ClipId(clip.name) < 0 && "animation clip declared twice");
  assert(clip.length > 0.0f && "a clip lasts longer than 0 s");
  // Without asserts a bad length becomes 1 s; with 0, Advance would repeat the events at time 0 up
  // to its wrap limit.
  if (clip.length <= 0.0f) clip.length = 1.0f;
  // CollectEvents appends in stored order, so sorting makes events fire in time order. Events with
  // equal times may come out in either order.
  std::sort(clip.events.begin(), clip.events.end(),
            [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  clips_.push_back(std::move(clip));
  return static_cast<int>(clips_.size()) - 1;
}

void AnimatorController::AddRule(std::string_view clip, std::vector<std::pair<std::string, bool>> when) {
  // Names become ids here, so the per-frame Choose compares no strings.
  Rule rule{{}, ClipId(clip)};
  assert(rule.clip >= 0 && "a rule names a clip that was not added");
  for (auto& [name, value] : when) {
    const int id = FlagId(name);
    assert(id >= 0 && "a rule names a flag that was not declared");
    if (id >= 0) rule.when.push_back({id, value});
  }
  if (rule.clip >= 0) rules_.push_back(std::move(rule));
}

void AnimatorController::SetDefaultClip(std::string_view clip) {
  defaultClip_ = ClipId(clip);
  assert(defaultClip_ >= 0 && "the default clip was not added");
}

int AnimatorController::FlagId(std::string_view name) const {
  for (std::size_t i = 0; i < flags_.size(); ++i)
    if (flags_[i] == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::ClipId(std::string_view name) const {
  for (std::size_t i = 0; i < clips_.size(); ++i)
    if (clips_[i].name == name) return static_cast<int>(i);
  return -1;
}

// Needs one value per declared flag. The first match wins, so specific rules go before general
// ones, and a rule with no tests hides those after it.
int AnimatorController::Choose(const std::uint8_t* values) const {
  for (const Rule& r : rules_) {
    bool holds = true;
    for (const FlagTest& t : r.when)
      if ((values[static_cast<std::size_t>(t.flag)] != 0) != t.value) {
        holds = false;
        break;
      }
    if (holds) return r.clip;
  }
  return defaultClip_;
}

// ---- Animator -----------------------------------------------------------------------------

Animator::Animator(std::shared_ptr<const AnimatorController> c)
    : controller_(std::move(c)), flagCount_(controller_ ? controller_->FlagCount() : 0) {
  // 16 flags fit inline; 17 allocate 17 bytes. Either way the flags start false.
  if (flagCount_ > kInlineFlags) moreValues_.assign(static_cast<std::size_t>(flagCount_), 0);
}

// The copy carries on mid-clip with the same flags. slot_ is left out and stays UINT32_MAX, so the
// copy registers for itself when attached.
Animator::Animator(const Animator& other)
    : Component(other), controller_(other.controller_), flagCount_(other.flagCount_), moreValues_(other.moreValues_),
      clip_(other.clip_), time_(other.time_), fresh_(other.fresh_) {
  std::copy(std::begin(other.inlineValues_), std::end(other.inlineValues_), inlineValues_);
}

Animator::~Animator() {
  if (slot_ == UINT32_MAX || !IsAttached()) return;
  if (auto* system = GetEngine().FindSystem<AnimationSystem>()) system->Remove(*this);
}

void Animator::Attached() { GetEngine().System<AnimationSystem>().Add(*this); }

void Animator::SetBool(std::string_view name, bool value) {
  const int id = FlagId(name);
  if (id < 0) {
    Log("Animator on '" + (IsAttached() ? Object().Path() : std::string("?")) + "' has no flag '" +
        std::string(name) + "'; it was not set");
    return;
  }
  SetBool(id, value);
}

bool Animator::GetBool(std::string_view name) const { return GetBool(FlagId(name)); }

std::string_view Animator::CurrentClip() const {
  if (!controller_ || clip_ < 0) return {};
  return controller_->Clip(clip_).name;
}

void Animator::Advance(float seconds, std::vector<DueEvent>& due) {
  if (!controller_) return;
  const int chosen = controller_->Choose(Values());
  // The same choice keeps its time. clip_ starts at -1, so the first clip chosen also counts as a
  // change.
  if (chosen != clip_) {
    clip_ = chosen;
    time_ = 0.0f;
    fresh_ = true;
  }
  if (clip_ < 0) return;
  const AnimationClip& clip = controller_->Clip(clip_);
  float from = time_;
  // After the first step the start is excluded, because the step that ended there already
  // collected an event at that time.
  bool includeFrom = fresh_;
  fresh_ = false;
  float to = time_ + (seconds > 0.0f ? seconds : 0.0f);
  if (!clip.loop) {
    // Once the end is reached, from and to both equal the length, so the last event does not fire
    // again.
    to = std::min(to, clip.length);
    CollectEvents(from, to, includeFrom, due);
    time_ = to;
    return;
  }
  // A long frame may wrap more than once; each pass is one more run of the clip's events.
  constexpr int kMaxWrapsPerStep = 16;
  // With length 1, time 0.75 and a step of 2.5, to is 3.25: the passes cover 0.75 to 1, then 0 to
  // 1 twice, and the rest 0 to 0.25.
  for (int wraps = 0; to >= clip.length && wraps < kMaxWrapsPerStep; ++wraps) {
    CollectEvents(from, clip.length, includeFrom, due);
    to -= clip.length;
    from = 0.0f;
    includeFrom = true;
  }
  // After 16 wraps the remaining time is dropped and the clip stands at its end.
  to = std::min(to, clip.length);
  CollectEvents(from, to, includeFrom, due);
  time_ = to;
}

void Animator::CollectEvents(float from, float to, bool includeFrom, std::vector<DueEvent>& due) {
  // An event at the very end of a looping clip belongs to the pass that reaches the end, and an
  // event at 0 to the pass that starts there, so each fires once per run.
  for (const AnimationEvent& e : controller_->Clip(clip_).events) {
    const bool after = includeFrom ? e.time >= from : e.time > from;
    if (after && e.time <= to) due.push_back({this, &e});
  }
}

// ---- AnimationSystem ----------------------------------------------------------------------

void AnimationSystem::Add(Animator& animator) {
  assert(animator.slot_ == UINT32_MAX && "an animator is registered once, when it is attached");
  animator.slot_ = static_cast<std::uint32_t>(animators_.size());
  animators_.push_back(&animator);
}

void AnimationSystem::Remove(Animator& animator) {
  const std::uint32_t slot = animator.slot_;
  if (slot >= animators_.size() || animators_[slot] != &animator) return;
  // The last animator fills the gap: of three, removing slot 0 moves slot 2 there. The removed
  // one's slot is reset last, since it may itself be the last entry.
  animators_[slot] = animators_.back();
  animators_[slot]->slot_ = slot;
  animators_.pop_back();
  animator.slot_ = UINT32_MAX;
  // Step is walking due_ by index, so entries are blanked, not erased.
  if (firing_)
    for (auto& d : due_)
      if (d.animator == &animator) d.animator = nullptr;
}

void AnimationSystem::Step(Engine& engine) {
  const float dt = engine.DeltaTime();
  due_.clear();
  for (Animator* a : animators_) {
    const GameObject& o = a->Object();
    if (!a->Enabled() || a->IsDestroyed() || !o.ActiveInHierarchy() || o.IsDestroyed()) continue;
    a->Advance(dt, due_);
  }
  firing_ = true;
  for (std::size_t i = 0; i < due_.size(); ++i) {
    // A copy and an index, because a handler may destroy animators or cause the list to be
    // cleared.
    const Animator::DueEvent d = due_[i];
    if (d.animator) Fire(*d.animator, *d.event);
  }
  firing_ = false;
  due_.clear();
}

void AnimationSystem::Fire(Animator& animator, const AnimationEvent& event) {
  if (event.call.target) {
    event.call.Fire();
    return;
  }
  GameObject& o = animator.Object();
  bool heard = false;
  // The size is read again each round, since a handler may change the component list.
  for (std::size_t k = 0; k < o.Components().size(); ++k) {
    auto* b = dynamic_cast<Behaviour*>(o.Components()[k].get());
    if (!b || !b->IsRunning()) continue;
    const HandlerInfo* h = b->Info().FindHandler(event.call.handler);
    if (!h) continue;
    heard = true;
    h->call(*b, event.call.arg);
  }
  if (!heard)
    Log("Animation event '" + event.call.handler + "' of '" + o.Path() + "' has no running behaviour to call");
}

}  // namespace fh
