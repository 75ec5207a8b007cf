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
#include "platform/Random.h"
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

TEST_F(TriggerTest, KeptGridAgreesWithAFreshLookAtEveryPairWhileThingsMoveSwitchAndHide) {
  // Balls and unturned boxes, so every pair's truth is a line of arithmetic. Each step some move
  // a little, some jump cells, some switch off or hide, and one huge ball comes and goes; the
  // contacts must be exactly the pairs that touch now.
  Random rng(11);
  struct Thing {
    GameObject* object;
    Collider* collider;
    float radius;  // balls; boxes have half-extent 0.75 on every axis
  };
  std::vector<Thing> things;
  for (int i = 0; i < 60; ++i) {
    GameObject* o = engine.CreateObject("o" + std::to_string(i));
    o->SetPosition({rng.RangeFloat(0.0f, 30.0f), 0.0f, rng.RangeFloat(0.0f, 30.0f)});
    Collider* c = nullptr;
    float radius = 0.0f;
    if (i % 2 == 0) {
      radius = rng.RangeFloat(0.4f, 1.5f);
      c = o->AddComponent<SphereCollider>(radius);
    } else {
      c = o->AddComponent<BoxCollider>(Vec3{1.5f}, Vec3{0.0f}, i % 3 != 0);
    }
    things.push_back({o, c, radius});
  }
  GameObject* huge = engine.CreateObject("huge");
  huge->AddComponent<SphereCollider>(40.0f);
  huge->SetActive(false);
  things.push_back({huge, huge->GetComponent<Collider>(), 40.0f});

  auto touching = [](const Thing& a, const Thing& b) {
    if (!a.collider->isTrigger && !b.collider->isTrigger) return false;
    const Vec3 pa = a.object->Position(), pb = b.object->Position();
    if (a.radius > 0.0f && b.radius > 0.0f) return glm::distance(pa, pb) <= a.radius + b.radius;
    if (a.radius == 0.0f && b.radius == 0.0f) return glm::all(glm::lessThanEqual(glm::abs(pa - pb), Vec3{1.5f}));
    const Thing& ball = a.radius > 0.0f ? a : b;
    const Thing& box = a.radius > 0.0f ? b : a;
    const Vec3 centre = ball.object->Position();
    const Vec3 closest = glm::clamp(centre, box.object->Position() - 0.75f, box.object->Position() + 0.75f);
    return glm::distance(centre, closest) <= ball.radius;
  };
  auto present = [](const Thing& t) { return t.collider->Enabled() && t.object->ActiveInHierarchy(); };

  TriggerSystem& triggers = engine.System<TriggerSystem>();
  int mismatches = 0, contacts = 0;
  for (int step = 0; step < 120; ++step) {
    for (std::size_t i = 0; i + 1 < things.size(); ++i) {
      Thing& t = things[i];
      const int roll = rng.Range(0, 20);
      if (roll < 4) t.object->SetPosition(t.object->Position() + Vec3{rng.RangeFloat(-0.6f, 0.6f), 0.0f, rng.RangeFloat(-0.6f, 0.6f)});
      else if (roll == 4) t.object->SetPosition({rng.RangeFloat(0.0f, 30.0f), 0.0f, rng.RangeFloat(0.0f, 30.0f)});
      else if (roll == 5) t.collider->SetEnabled(!t.collider->Enabled());
      else if (roll == 6) t.object->SetActive(!t.object->ActiveSelf());
    }
    if (step % 30 == 10) huge->SetActive(!huge->ActiveSelf());
    Step();
    for (std::size_t i = 0; i < things.size(); ++i)
      for (std::size_t j = i + 1; j < things.size(); ++j) {
        const bool want = present(things[i]) && present(things[j]) && touching(things[i], things[j]);
        const bool got = triggers.AreTouching(*things[i].collider, *things[j].collider);
        contacts += got ? 1 : 0;
        if (want != got && ++mismatches <= 5)
          ADD_FAILURE() << "step " << step << ": " << things[i].object->Name() << " and " << things[j].object->Name()
                        << (want ? " touch but have no contact" : " have a contact but do not touch");
      }
  }
  EXPECT_EQ(mismatches, 0);
  EXPECT_GT(contacts, 500) << "the fixture makes contacts to check";
}

}  // namespace
}  // namespace fh
