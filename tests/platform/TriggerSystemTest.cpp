// Trigger contacts: pairs found each frame, enter/exit to both objects' behaviours, the ways a
// contact ends, and the shapes' overlap tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ProgressStore.h"
#include "platform/TriggerSystem.h"

namespace fh {
namespace {

std::vector<std::string> g_contacts;

// Writes "self>other" on enter and "self<other" on exit.
class ContactLog : public Behaviour {
  FH_BEHAVIOUR(ContactLog)
 public:
  void TriggerEntered(Collider& other) override { g_contacts.push_back(Object().Name() + ">" + other.Object().Name()); }
  void TriggerExited(Collider& other) override { g_contacts.push_back(Object().Name() + "<" + other.Object().Name()); }
};

// Switches its own collider off on its first contact (as a dying animal does).
class OffOnTouch : public Behaviour {
  FH_BEHAVIOUR(OffOnTouch)
 public:
  int entered = 0;
  void TriggerEntered(Collider&) override {
    ++entered;
    Object().GetComponent<Collider>()->SetEnabled(false);
  }
};

class TriggerTest : public ::testing::Test {
 protected:
  ProgressStore store;
  Engine engine{store, 1};

  void SetUp() override {
    g_contacts.clear();
    engine.AddScene("s", [](Engine&) {});
    engine.StartScene(0);
  }

  GameObject* Box(const std::string& name, Vec3 at, Vec3 size = Vec3{1.0f}, bool trigger = true) {
    GameObject* o = engine.CreateObject(name);
    o->SetPosition(at);
    o->AddComponent<BoxCollider>(size, Vec3{0.0f}, trigger);
    o->AddComponent<ContactLog>();
    return o;
  }
  std::vector<std::string> Step() {
    g_contacts.clear();
    engine.Step(1.0f / 60.0f);
    return g_contacts;
  }
  using Log = std::vector<std::string>;
};

TEST_F(TriggerTest, EnterOnceExitOnceToBothObjects) {
  GameObject* a = Box("a", {0, 0, 0});
  GameObject* b = Box("b", {5, 0, 0});
  EXPECT_EQ(Step(), Log{});
  b->SetPosition({0.9f, 0, 0});
  EXPECT_EQ(Step(), (Log{"a>b", "b>a"}));
  EXPECT_EQ(Step(), Log{}) << "a lasting contact reports nothing";
  EXPECT_TRUE(engine.System<TriggerSystem>().AreTouching(*a->GetComponent<Collider>(), *b->GetComponent<Collider>()));
  b->SetPosition({1.2f, 0, 0});
  EXPECT_EQ(Step(), (Log{"a<b", "b<a"}));
}

TEST_F(TriggerTest, SwitchingOffOrHidingEndsWithExitAndSwitchingBackEntersAgain) {
  GameObject* a = Box("a", {0, 0, 0});
  GameObject* b = Box("b", {0.5f, 0, 0});
  Step();
  b->GetComponent<Collider>()->SetEnabled(false);
  EXPECT_EQ(Step(), (Log{"a<b", "b<a"})) << "b's object is still shown, so it hears the exit too";
  b->GetComponent<Collider>()->SetEnabled(true);
  EXPECT_EQ(Step(), (Log{"a>b", "b>a"}));
  b->SetActive(false);
  EXPECT_EQ(Step(), Log{"a<b"}) << "a hidden object's behaviours are not running";
  b->SetActive(true);
  EXPECT_EQ(Step(), (Log{"a>b", "b>a"}));
  // Hiding a parent hides the collider below it.
  GameObject* parent = engine.CreateObject("parent");
  a->SetParent(parent);
  parent->SetActive(false);
  EXPECT_EQ(Step(), Log{"b<a"});
}

TEST_F(TriggerTest, DestroyedObjectEndsItsContactSilently) {
  Box("a", {0, 0, 0});
  GameObject* b = Box("b", {0.5f, 0, 0});
  Step();
  engine.Destroy(b);
  Step();  // destroyed at the end of this frame, still touching during it
  EXPECT_EQ(Step(), Log{});
  EXPECT_EQ(engine.System<TriggerSystem>().ContactCount(), 0u);
}

TEST_F(TriggerTest, SolidsOnlyMeetTriggers) {
  Box("solid1", {0, 0, 0}, Vec3{1.0f}, false);
  Box("solid2", {0.5f, 0, 0}, Vec3{1.0f}, false);
  EXPECT_EQ(Step(), Log{});
  Box("trigger", {-0.8f, 0, 0});
  EXPECT_EQ(Step(), (Log{"solid1>trigger", "trigger>solid1"}));
}

TEST_F(TriggerTest, HandlersSeeAllOfTheStepsEventsEvenWhenTheySwitchCollidersOff) {
  GameObject* prey = engine.CreateObject("prey");
  prey->AddComponent<BoxCollider>(Vec3{1.0f});
  auto* off = prey->AddComponent<OffOnTouch>();
  Box("wolf", {0.3f, 0, 0});
  Box("skill", {-0.3f, 0, 0});
  Step();
  EXPECT_EQ(off->entered, 2) << "both contacts were gathered before the first was handed out";
  EXPECT_EQ(Step(), (Log{"wolf<prey", "skill<prey"}));
}

// Each collider's world volume is kept between steps; every change that moves or resizes it
// must still be seen: an ancestor moved or turned, a new parent, its own centre, size or radius.
TEST_F(TriggerTest, KeptVolumesFollowAncestorsReparentingAndTheirOwnShape) {
  Box("a", {0, 0, 0});
  GameObject* holder = engine.CreateObject("holder");
  holder->SetPosition({10, 0, 0});
  GameObject* b = engine.CreateObject("b", engine.CreateObject("mid", holder));
  auto* box = b->AddComponent<BoxCollider>(Vec3{1.0f});
  b->AddComponent<ContactLog>();
  EXPECT_EQ(Step(), Log{});
  holder->SetPosition({0.8f, 0, 0});
  EXPECT_EQ(Step(), (Log{"a>b", "b>a"})) << "the grandparent moved";
  holder->SetEulerAngles({0, 0, 0});
  holder->SetLocalScale({0.5f, 0.5f, 0.5f});
  EXPECT_EQ(Step(), (Log{"a<b", "b<a"})) << "the grandparent shrank (its centre is now 0.8 away, its half 0.25)";
  box->size = Vec3{2.0f};
  EXPECT_EQ(Step(), (Log{"a>b", "b>a"})) << "its own size grew";
  box->center = Vec3{4.0f, 0, 0};
  EXPECT_EQ(Step(), (Log{"a<b", "b<a"})) << "its own centre moved";
  b->SetParent(nullptr, false);
  box->center = Vec3{0.0f};
  b->SetLocalPosition({0.5f, 0, 0});
  EXPECT_EQ(Step(), (Log{"a>b", "b>a"})) << "a root now, at its local position";

  GameObject* ball = engine.CreateObject("ball");
  ball->SetPosition({0, 0, -3});
  auto* sphere = ball->AddComponent<SphereCollider>(0.5f);
  ball->AddComponent<ContactLog>();
  EXPECT_EQ(Step(), Log{});
  sphere->radius = 2.2f;
  EXPECT_EQ(Step(), (Log{"b>ball", "ball>b"})) << "its radius grew (to b's face, short of a's)";
}

TEST_F(TriggerTest, ShapesOverlapByTheirTrueForm) {
  struct Case {
    const char* what;
    Vec3 boxAt;
    float yaw;
    Vec3 sphereAt;
    bool touching;
  };
  // A 2 x 1 x 1 box and a ball of radius 0.5.
  const Case cases[] = {
      {"side by side", {0, 0, 0}, 0, {1.45f, 0, 0}, true},
      {"just apart", {0, 0, 0}, 0, {1.55f, 0, 0}, false},
      {"near the corner of the bounds, outside the box", {0, 0, 0}, 0, {1.4f, 0, 0.9f}, false},
      {"turned 90 degrees: the long side now points along z", {0, 0, 0}, 90, {0, 0, 1.45f}, true},
      {"turned 90 degrees, beside the short side", {0, 0, 0}, 90, {1.45f, 0, 0}, false},
  };
  for (const Case& c : cases) {
    GameObject* box = engine.CreateObject("box");
    box->AddComponent<BoxCollider>(Vec3{2.0f, 1.0f, 1.0f});
    box->SetPosition(c.boxAt);
    box->SetEulerAngles({0, c.yaw, 0});
    GameObject* ball = engine.CreateObject("ball");
    ball->AddComponent<SphereCollider>(0.5f);
    ball->AddComponent<ContactLog>();
    ball->SetPosition(c.sphereAt);
    EXPECT_EQ(!Step().empty(), c.touching) << c.what;
    engine.Destroy(box);
    engine.Destroy(ball);
    Step();
  }
  // Two boxes turned 45 degrees whose bounds overlap but whose faces do not.
  GameObject* p = Box("p", {0, 0, 0});
  GameObject* q = Box("q", {1.3f, 0, 1.3f});
  p->SetEulerAngles({0, 45, 0});
  q->SetEulerAngles({0, 45, 0});
  EXPECT_EQ(Step(), Log{});
  q->SetPosition({0.65f, 0, 0.65f});
  EXPECT_EQ(Step(), (Log{"p>q", "q>p"}));
}

TEST_F(TriggerTest, ManyCollidersAcrossCellsPairOnlyWhereTheyTouch) {
  // A row of triggers 3 apart (no contacts), and one long trigger across many grid cells that
  // touches every one of them (listed in many cells, still one contact each).
  for (int i = 0; i < 20; ++i) Box("t" + std::to_string(i), {3.0f * i, 0, 0});
  Step();
  EXPECT_EQ(engine.System<TriggerSystem>().ContactCount(), 0u);
  GameObject* rail = engine.CreateObject("rail");
  rail->AddComponent<BoxCollider>(Vec3{60.0f, 1.0f, 1.0f});
  rail->SetPosition({28.5f, 0, 0});
  Step();
  EXPECT_EQ(engine.System<TriggerSystem>().ContactCount(), 20u);
  // A trigger larger than the grid's per-collider limit is tested against everything.
  GameObject* field = engine.CreateObject("field");
  field->AddComponent<SphereCollider>(80.0f);
  Step();
  EXPECT_EQ(engine.System<TriggerSystem>().ContactCount(), 20u + 21u);
}

}  // namespace
}  // namespace fh
