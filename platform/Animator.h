#pragma once
// An animation component: named bool flags, the clip each combination of flags plays, and
// animation events that call a handler at a moment of a clip. The AnimationSystem advances the
// clips of enabled animators on objects active in the scene by game time (so a pause stops
// them) in the frame's animation step, after the trigger contacts.
//
// What the flags play lives in an AnimatorController, shared by every animator made from it
// (all the bears of a level share one): its clips, and rules read in order, the first whose flag
// tests all hold choosing the clip (none holding: defaultClip). Changing clip starts the new one
// at time 0; a looping clip wraps, a one-shot clip holds its last frame.
//
// An event's binding with no target calls the handler on every running behaviour of the
// animator's own object that has it (so a copied animal calls its own copy); one with a target
// calls that behaviour.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Binding.h"
#include "platform/Component.h"
#include "platform/FrameSystem.h"

namespace fh {

struct AnimationEvent {
  float time = 0.0f;  // seconds from the start of the clip, 0..length
  Binding call;
};

struct AnimationClip {
  std::string name;
  float length = 1.0f;  // seconds; > 0
  bool loop = true;
  std::vector<AnimationEvent> events;
};

class AnimatorController {
 public:
  struct FlagTest {
    int flag;
    bool value;
  };
  struct Rule {
    std::vector<FlagTest> when;
    int clip;
  };

  // Declares a bool flag (its id is its index) / a clip (its index); names are unique.
  int AddBool(std::string name);
  int AddClip(AnimationClip clip);
  // The clip `clip` plays when every named flag has the given value; rules are read in the
  // order added. A name that was not declared is a broken set-up (asserted).
  void AddRule(std::string_view clip, std::vector<std::pair<std::string, bool>> when);
  void SetDefaultClip(std::string_view clip);

  int FlagId(std::string_view name) const;  // -1: none
  int ClipId(std::string_view name) const;  // -1: none
  int FlagCount() const { return static_cast<int>(flags_.size()); }
  const AnimationClip& Clip(int id) const { return clips_[static_cast<std::size_t>(id)]; }
  // The clip for a set of flag values (one per flag id); -1 when no rule holds and no default.
  int Choose(const std::uint8_t* values) const;

 private:
  std::vector<std::string> flags_;
  std::vector<AnimationClip> clips_;
  std::vector<Rule> rules_;
  int defaultClip_ = -1;
};

class Animator : public Component {
  FH_COMPONENT(Animator)
 public:
  Animator() = default;
  explicit Animator(std::shared_ptr<const AnimatorController> c);
  Animator(const Animator& other);
  ~Animator() override;

  const AnimatorController* Controller() const { return controller_.get(); }

  // Flags by name (an unknown name is logged and ignored / reads false) or by id (FlagId, for
  // per-frame callers).
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  int FlagId(std::string_view name) const { return controller_ ? controller_->FlagId(name) : -1; }
  void SetBool(int id, bool value) {
    if (id >= 0 && id < flagCount_) Values()[id] = value;
  }
  bool GetBool(int id) const { return id >= 0 && id < flagCount_ && Values()[id]; }

  // The clip playing since the last animation step ("" before the first) and its time in it.
  std::string_view CurrentClip() const;
  float ClipTime() const { return time_; }

  // Advances by `seconds`: chooses the clip from the flags, moves its time on and appends the
  // events passed to `due` (AnimationSystem).
  struct DueEvent {
    Animator* animator;
    const AnimationEvent* event;
  };
  void Advance(float seconds, std::vector<DueEvent>& due);

 protected:
  void Attached() override;

 private:
  friend class AnimationSystem;
  void CollectEvents(float from, float to, bool includeFrom, std::vector<DueEvent>& due);

  // The flag values, one per flag id: in the animator itself for the usual few flags (set every
  // frame by behaviours, so no second block of memory is visited), on the heap beyond that.
  static constexpr int kInlineFlags = 16;
  std::uint8_t* Values() { return flagCount_ <= kInlineFlags ? inlineValues_ : moreValues_.data(); }
  const std::uint8_t* Values() const { return flagCount_ <= kInlineFlags ? inlineValues_ : moreValues_.data(); }

  std::shared_ptr<const AnimatorController> controller_;
  int flagCount_ = 0;
  std::uint8_t inlineValues_[kInlineFlags] = {};
  std::vector<std::uint8_t> moreValues_;
  int clip_ = -1;
  float time_ = 0.0f;
  bool fresh_ = false;  // the clip has just started: an event at time 0 is due
  std::uint32_t slot_ = UINT32_MAX;
};

// Advances every animator and fires the animation events that came due, after all animators
// have advanced (a handler that switches animators or hides objects affects the next step).
class AnimationSystem : public FrameSystem {
 public:
  static constexpr FramePhase kPhase = FramePhase::Animation;
  void Step(Engine& engine) override;
  void SceneUnloaded(Engine&) override { due_.clear(); }

  void Add(Animator& animator);
  void Remove(Animator& animator);

 private:
  static void Fire(Animator& animator, const AnimationEvent& event);
  std::vector<Animator*> animators_;
  std::vector<Animator::DueEvent> due_;
  bool firing_ = false;
};

}  // namespace fh
