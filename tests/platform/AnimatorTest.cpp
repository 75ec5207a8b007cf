// Animation components: the clip the flags choose, and events at a moment of a clip in game time.
#include <gtest/gtest.h>

#include <memory>

#include "platform/Animator.h"
#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ProgressStore.h"

namespace fh {
namespace {

// Plays a small clip set on one object and checks which clip runs and how often clip events reach
// the behaviour beside the animator. FightSet holds the clips, the rules and the default; SetUp
// gives the object an Animator on that set and a Blows that counts the calls. The tests then set
// flags, step frames through Run and read the clip name, the clip time or the counter.
constexpr float kDt = 1.0f / 60.0f;

class Blows : public Behaviour {
  FH_BEHAVIOUR(Blows)
 public:
  static void Describe(ClassInfo<Blows>& c) { FH_HANDLERS(c, Blows, Hit); }
  int hits = 0;
  void Hit() { ++hits; }
};

std::shared_ptr<const AnimatorController> FightSet() {
  auto c = std::make_shared<AnimatorController>();
  c->AddBool("Moving");
  c->AddBool("Fighting");
  c->AddBool("Dead");
  c->AddClip({"Idle", 2.0f, true, {}});
  c->AddClip({"Walk", 1.0f, true, {}});
  // The binding names no target, only the handler, so the call goes to a behaviour on the
  // animator's own object; Blows registers Hit for that.
  c->AddClip({"Attack", 1.0f, true, {{0.5f, Binding{nullptr, "Hit", {}}}}});
  c->AddClip({"Death", 1.0f, false, {{0.0f, Binding{nullptr, "Hit", {}}}}});
  // Rules are tried in the order added, so Death must come first to win while the other flags are
  // still set.
  c->AddRule("Death", {{"Dead", true}});
  c->AddRule("Attack", {{"Fighting", true}});
  c->AddRule("Walk", {{"Moving", true}});
  c->SetDefaultClip("Idle");
  return c;
}

class AnimatorTest : public ::testing::Test {
 protected:
  ProgressStore store;
  Engine engine{store, 1};
  GameObject* obj = nullptr;
  Animator* anim = nullptr;
  Blows* blows = nullptr;

  void SetUp() override {
    engine.AddScene("s", [this](Engine& e) {
      obj = e.CreateObject("animal");
      anim = obj->AddComponent<Animator>(FightSet());
      blows = obj->AddComponent<Blows>();
    });
    engine.StartScene(0);
  }
  void Run(float seconds) {
    // Adding 0.5 before the cast rounds to the nearest frame count; a quotient just below 24 for
    // 0.4 s would otherwise lose a frame.
    for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5f); ++i) engine.Step(kDt);
  }
};

TEST_F(AnimatorTest, FlagsChooseTheClipInRuleOrder) {
  Run(kDt);
  EXPECT_EQ(anim->CurrentClip(), "Idle");
  anim->SetBool("Moving", true);
  Run(kDt);
  EXPECT_EQ(anim->CurrentClip(), "Walk");
  anim->SetBool("Fighting", true);
  Run(kDt);
  EXPECT_EQ(anim->CurrentClip(), "Attack") << "a fight outranks walking";
  anim->SetBool("Dead", true);
  Run(2.0f);
  EXPECT_EQ(anim->CurrentClip(), "Death");
  EXPECT_FLOAT_EQ(anim->ClipTime(), 1.0f) << "a one-shot clip holds its end";
  EXPECT_TRUE(anim->GetBool("Moving"));
  EXPECT_FALSE(anim->GetBool("Unknown"));
}

TEST_F(AnimatorTest, AttackClipCallsItsHandlerOnceASecondInGameTime) {
  anim->SetBool("Fighting", true);
  Run(0.4f);
  EXPECT_EQ(blows->hits, 0);
  Run(0.2f);
  EXPECT_EQ(blows->hits, 1) << "the blow lands half a second into the clip";
  // 3.6 s have played after this, with blows at 0.5, 1.5, 2.5 and 3.5 s.
  Run(3.0f);
  EXPECT_EQ(blows->hits, 4);
  engine.SetTimeScale(0.0f);
  Run(3.0f);
  EXPECT_EQ(blows->hits, 4) << "a pause stops the clip";
  engine.SetTimeScale(1.0f);
  anim->SetEnabled(false);
  Run(3.0f);
  EXPECT_EQ(blows->hits, 4) << "a switched-off animator plays nothing";
  anim->SetEnabled(true);
  // A clip started anew fires its events at 0; a one-shot clip fires them once.
  anim->SetBool("Dead", true);
  Run(3.0f);
  EXPECT_EQ(blows->hits, 5);
}

TEST_F(AnimatorTest, ACopyCallsItsOwnBehaviour) {
  GameObject* copy = engine.Copy(*obj);
  copy->GetComponent<Animator>()->SetBool("Fighting", true);
  // One second covers the event at 0.5 s but not the next at 1.5 s, so exactly one hit is due.
  Run(1.0f);
  EXPECT_EQ(copy->GetComponent<Blows>()->hits, 1);
  EXPECT_EQ(blows->hits, 0);
}

}  // namespace
}  // namespace fh
