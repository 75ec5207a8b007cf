// Handlers named by member function: a control bound that way, a delayed call scheduled that
// way and an animation event built that way reach the same handler as its listed name, a base
// class's member resolves in the derived class, and a member Describe does not list stops the
// program with a report instead of leaving a dead control.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Binding.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/ProgressStore.h"

namespace fh {
namespace {

class Pedal : public Behaviour {
  FH_BEHAVIOUR(Pedal)
 public:
  static void Describe(ClassInfo<Pedal>& c) {
    FH_HANDLERS(c, Pedal, Press, Count);
    c.Handler("Release", &Pedal::ReleaseKey);  // listed under another name than its member's
    FH_FIELDS(c, Pedal, presses);
  }
  void Press() { log.push_back("Press"); }
  void Count(int n) { log.push_back("Count " + std::to_string(n)); }
  void ReleaseKey() { log.push_back("Release"); }
  void NotListed() { log.push_back("NotListed"); }
  int presses = 0;
  std::vector<std::string> log;
};

// A behaviour whose table lists the members of its base (as the joysticks do).
class LoudPedal : public Pedal {
  FH_BEHAVIOUR(LoudPedal)
 public:
  static void Describe(ClassInfo<LoudPedal>& c) {
    FH_HANDLERS(c, Pedal, Press);
    FH_HANDLERS(c, LoudPedal, Shout);
    FH_FIELDS(c, Pedal, presses);
  }
  void Shout() { log.push_back("Shout"); }
};

struct HandlerReferenceTest : ::testing::Test {
  ProgressStore store;
  Engine engine{store, 1};
  Pedal* pedal = nullptr;
  LoudPedal* loud = nullptr;

  void SetUp() override {
    GameObject* o = engine.CreateObject("Pedals");
    pedal = o->AddComponent<Pedal>();
    loud = o->AddComponent<LoudPedal>();
    engine.Step(1.0f / 60);
  }
};

TEST_F(HandlerReferenceTest, MemberFunctionsResolveToTheNamesTheirClassListsThemUnder) {
  EXPECT_EQ(HandlerName(&Pedal::Press), "Press");
  EXPECT_EQ(HandlerName(&Pedal::Count), "Count");
  EXPECT_EQ(HandlerName(&Pedal::ReleaseKey), "Release");
  // A base's member, seen as a handler of the derived class, and the derived class's own.
  EXPECT_EQ(HandlerNameIn<LoudPedal>(&Pedal::Press), "Press");
  EXPECT_EQ(HandlerName(&LoudPedal::Shout), "Shout");
  // The fields keep their members' names, in the order listed.
  ASSERT_EQ(loud->Info().Fields().size(), 1u);
  EXPECT_EQ(loud->Info().Fields()[0].name, "presses");
}

TEST_F(HandlerReferenceTest, AControlBoundByMemberFiresThatHandlerWithItsArgument) {
  GameObject* o = engine.CreateObject("Button");
  Button* b = o->AddComponent<Button>();
  b->Bind(pedal, &Pedal::Count, 3).Bind(pedal, &Pedal::ReleaseKey).Bind(loud, &Pedal::Press);
  ASSERT_TRUE(b->Click());
  EXPECT_EQ(pedal->log, (std::vector<std::string>{"Count 3", "Release"}));
  EXPECT_EQ(loud->log, (std::vector<std::string>{"Press"}));
  EXPECT_EQ(b->onClick[0].Describe(), "Pedal.Count 3");  // what scripts and the inspector read

  const Binding event = Binding::To(loud, &LoudPedal::Shout);
  EXPECT_TRUE(event.Fire());
  EXPECT_EQ(loud->log.back(), "Shout");
}

TEST_F(HandlerReferenceTest, DelayedCallsByMemberRunCancelAndReportLikeTheirNames) {
  pedal->Invoke(&Pedal::Press, 0.5f);
  pedal->Invoke(&Pedal::ReleaseKey, 0.5f);
  EXPECT_TRUE(pedal->IsInvoking(&Pedal::Press));
  EXPECT_TRUE(pedal->IsInvoking("Release"));  // the same call, by its listed name
  pedal->CancelInvoke(&Pedal::ReleaseKey);
  EXPECT_FALSE(pedal->IsInvoking(&Pedal::ReleaseKey));
  for (int i = 0; i < 60; ++i) engine.Step(1.0f / 60);
  EXPECT_FALSE(pedal->IsInvoking(&Pedal::Press));
  EXPECT_EQ(pedal->log, (std::vector<std::string>{"Press"}));
}

using HandlerReferenceDeathTest = HandlerReferenceTest;

TEST_F(HandlerReferenceDeathTest, AMemberDescribeDoesNotListStopsTheProgramWithAReport) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  GameObject* o = engine.CreateObject("Button");
  Button* b = o->AddComponent<Button>();
  EXPECT_DEATH(b->Bind(pedal, &Pedal::NotListed), "Pedal: a member function named as a handler is not listed");
  EXPECT_DEATH(pedal->Invoke(&Pedal::NotListed, 1.0f), "Pedal: a member function named as a handler is not listed");
  // Listed in the base's table but not in the derived class's.
  EXPECT_DEATH(Binding::To(loud, &Pedal::Count), "LoudPedal: a member function named as a handler is not listed");
}

}  // namespace
}  // namespace fh
