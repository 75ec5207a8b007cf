// World values kept by GameObject: every read equals the values composed afresh from the local
// values up the parents, whatever changed since the last read (a local value of the object or
// of an ancestor, a new parent, a copy), also when read through a component of the object, and
// WorldVersion moves exactly when they may change.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/MinimapMarker.h"
#include "platform/ProgressStore.h"

namespace fh {
namespace {

struct Pose {
  Vec3 position;
  Quat rotation;
  Vec3 scale;
};

// The world values composed from the local values alone, topmost ancestor first.
Pose Composed(const GameObject& o) {
  if (!o.Parent()) return {o.LocalPosition(), kIdentity * o.LocalRotation(), o.LocalScale()};
  const Pose up = Composed(*o.Parent());
  return {up.position + up.rotation * (up.scale * o.LocalPosition()), up.rotation * o.LocalRotation(),
          up.scale * o.LocalScale()};
}

void ExpectFresh(const GameObject& o, const std::string& when) {
  const Pose want = Composed(o);
  Vec3 p, s;
  Quat r;
  o.WorldPose(p, r, s);
  constexpr float kTol = 1e-5f;
  EXPECT_NEAR(glm::length(o.Position() - want.position), 0.0f, kTol) << o.Path() << " after " << when;
  EXPECT_NEAR(glm::length(p - want.position), 0.0f, kTol) << o.Path() << " after " << when;
  EXPECT_NEAR(std::abs(glm::dot(o.Rotation(), want.rotation)), 1.0f, kTol) << o.Path() << " after " << when;
  EXPECT_NEAR(std::abs(glm::dot(r, want.rotation)), 1.0f, kTol) << o.Path() << " after " << when;
  EXPECT_NEAR(glm::length(o.LossyScale() - want.scale), 0.0f, kTol) << o.Path() << " after " << when;
  EXPECT_NEAR(glm::length(s - want.scale), 0.0f, kTol) << o.Path() << " after " << when;
}

class TransformTest : public ::testing::Test {
 protected:
  ProgressStore store;
  Engine engine{store, 1};
  GameObject* root = nullptr;
  GameObject* a = nullptr;
  GameObject* b = nullptr;
  GameObject* c = nullptr;
  GameObject* other = nullptr;
  const Component* onC = nullptr;  // reads c's position through its component

  void SetUp() override {
    engine.AddScene("s", [](Engine&) {});
    engine.StartScene(0);
    // root / a / b / c, each turned, scaled and offset, and an unrelated root.
    root = engine.CreateObject("root");
    a = engine.CreateObject("a", root);
    b = engine.CreateObject("b", a);
    c = engine.CreateObject("c", b);
    other = engine.CreateObject("other");
    onC = c->AddComponent<MinimapMarker>();
    root->SetLocalPosition({3, 0, -2});
    root->SetLocalEulerAngles({0, 30, 0});
    a->SetLocalPosition({1, 2, 0});
    a->SetLocalScale({2, 2, 2});
    b->SetLocalPosition({0, 0, 4});
    b->SetLocalEulerAngles({10, 0, 45});
    c->SetLocalPosition({1, 1, 1});
    c->SetLocalScale({1, 0.5f, 3});
    other->SetLocalPosition({-7, 0, 5});
    other->SetLocalEulerAngles({0, -90, 0});
    ReadAll();
  }
  void ReadAll() {
    for (GameObject* o : {root, a, b, c, other}) (void)o->Position();
  }
  void ExpectAllFresh(const std::string& when) {
    for (GameObject* o : {root, a, b, c, other}) ExpectFresh(*o, when);
  }
};

TEST_F(TransformTest, EveryChangeAboveOrHereReachesTheKeptValuesBelow) {
  struct Change {
    const char* name;
    std::function<void()> apply;
  };
  const std::vector<Change> changes = {
      {"root SetLocalPosition", [this] { root->SetLocalPosition({-4, 1, 9}); }},
      {"root SetPosition", [this] { root->SetPosition({5, 5, 5}); }},
      {"a SetLocalRotation", [this] { a->SetLocalRotation(AngleAxis(70.0f, kUp)); }},
      {"a SetRotation", [this] { a->SetRotation(FromEulerDegrees({0, 0, 90})); }},
      {"a SetEulerAngles", [this] { a->SetEulerAngles({20, 40, 60}); }},
      {"a SetLocalScale", [this] { a->SetLocalScale({1, 3, 0.5f}); }},
      {"b SetLocalEulerAngles", [this] { b->SetLocalEulerAngles({0, 180, 0}); }},
      {"b SetPosition", [this] { b->SetPosition({0, 0, 0}); }},
      {"b LookAt", [this] { b->LookAt({10, 0, 10}); }},
      {"c SetLocalPosition", [this] { c->SetLocalPosition({0, -1, 0}); }},
  };
  for (const Change& change : changes) {
    ReadAll();  // every value kept before the change
    change.apply();
    EXPECT_NEAR(glm::length(onC->ObjectPosition() - Composed(*c).position), 0.0f, 1e-5f) << "through a component after " << change.name;
    ExpectAllFresh(change.name);
  }
}

TEST_F(TransformTest, WorldVersionMovesForTheChangedObjectAndItsDescendantsOnly) {
  const auto versions = [&] {
    std::vector<std::uint32_t> v;
    for (GameObject* o : {root, a, b, c, other}) v.push_back(o->WorldVersion());
    return v;
  };
  const std::vector<std::uint32_t> before = versions();
  ReadAll();
  EXPECT_EQ(versions(), before) << "reading changes nothing";
  // Writing the values an object already holds changes nothing either.
  a->SetLocalPosition(a->LocalPosition());
  a->SetLocalRotation(a->LocalRotation());
  a->SetLocalScale(a->LocalScale());
  EXPECT_EQ(versions(), before) << "writing the held values";
  a->SetLocalPosition({0, 9, 0});
  const std::vector<std::uint32_t> after = versions();
  EXPECT_EQ(after[0], before[0]);  // root
  EXPECT_NE(after[1], before[1]);  // a
  EXPECT_NE(after[2], before[2]);  // b
  EXPECT_NE(after[3], before[3]);  // c
  EXPECT_EQ(after[4], before[4]);  // other
  // Two changes before the next read still differ from what was read before them.
  ReadAll();
  const std::uint32_t read = c->WorldVersion();
  root->SetLocalPosition({1, 1, 1});
  b->SetLocalScale({2, 1, 1});
  EXPECT_NE(c->WorldVersion(), read);
}

// A watcher hears of b exactly when b's WorldVersion moves: once per change while b's values
// are up to date, not again until they are read, not for changes below b.
TEST_F(TransformTest, AWatcherHearsOfEachChangeOfTheVersionAndNoOther) {
  struct Tally : WorldWatcher {
    std::vector<std::uint32_t> heard;
    void WorldInvalidated(std::uint32_t token) override { heard.push_back(token); }
  } tally, second;
  ASSERT_TRUE(b->WatchWorld(tally, 7));
  EXPECT_FALSE(b->WatchWorld(second, 8)) << "one watcher at a time";
  struct Step {
    const char* name;
    std::function<void()> apply;
    bool heard;
  };
  const std::vector<Step> steps = {
      {"root moves", [this] { root->SetLocalPosition({0, 4, 0}); }, true},
      {"a moves before b is read", [this] { a->SetLocalPosition({2, 0, 0}); }, false},
      {"b is read, c moves", [this] { ReadAll(), c->SetLocalPosition({9, 9, 9}); }, false},
      {"b turns to what it holds", [this] { b->SetLocalRotation(b->LocalRotation()); }, false},
      {"b turns", [this] { b->SetLocalEulerAngles({0, 5, 0}); }, true},
      {"b is read and reparented", [this] { ReadAll(), b->SetParent(other); }, true},
      {"other moves", [this] { ReadAll(), other->SetLocalPosition({1, 0, 1}); }, true},
  };
  for (const Step& step : steps) {
    const std::uint32_t version = b->WorldVersion();
    const std::size_t before = tally.heard.size();
    step.apply();
    EXPECT_EQ(tally.heard.size() - before, step.heard ? 1u : 0u) << step.name;
    EXPECT_EQ(b->WorldVersion() != version, step.heard) << step.name;
  }
  EXPECT_EQ(tally.heard, std::vector<std::uint32_t>(4, 7));
  EXPECT_FALSE(b->WatchWorld(tally, 9)) << "watched already, by this watcher too";
  b->UnwatchWorld(tally);
  ASSERT_TRUE(b->WatchWorld(tally, 9));
  ReadAll();
  b->SetLocalPosition({0, 0, 1});
  EXPECT_EQ(tally.heard.back(), 9u);
  b->UnwatchWorld(second);  // not the watcher: nothing changes
  b->UnwatchWorld(tally);
  ReadAll();
  b->SetLocalPosition({0, 0, 2});
  EXPECT_EQ(tally.heard.size(), 5u);
  EXPECT_TRUE(b->WatchWorld(second, 8)) << "free again";
  EXPECT_TRUE(second.heard.empty());
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseOrTheLocalOneAndBothStayFresh) {
  const Vec3 world = b->Position();
  const Quat turn = b->Rotation();
  b->SetParent(other, true);
  EXPECT_NEAR(glm::length(b->Position() - world), 0.0f, 1e-4f);
  EXPECT_NEAR(std::abs(glm::dot(b->Rotation(), turn)), 1.0f, 1e-5f);
  ExpectAllFresh("SetParent(other, keep)");
  // The old parent's moves no longer reach b and c; the new one's do.
  a->SetLocalPosition({50, 0, 0});
  ExpectAllFresh("moving the old parent");
  EXPECT_NEAR(glm::length(b->Position() - world), 0.0f, 1e-4f);
  other->SetLocalPosition({0, 20, 0});
  ExpectAllFresh("moving the new parent");

  ReadAll();
  const Vec3 local = c->LocalPosition();
  c->SetParent(root, false);
  EXPECT_EQ(c->LocalPosition(), local);
  ExpectAllFresh("SetParent(root, local)");
  c->SetParent(nullptr, false);
  EXPECT_EQ(c->Position(), local);
  ExpectAllFresh("SetParent(none, local)");
}

TEST_F(TransformTest, ACopyKeepsTheWorldPoseAndMovesWithItsOwnParentOnly) {
  const Vec3 world = b->Position();
  const Vec3 childWorld = c->Position();
  GameObject* copy = engine.Copy(*b, other);
  GameObject* copyChild = copy->Child(0);
  ASSERT_NE(copyChild, nullptr);
  EXPECT_NEAR(glm::length(copy->Position() - world), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::length(copyChild->Position() - childWorld), 0.0f, 1e-4f);
  ExpectFresh(*copy, "Copy");
  ExpectFresh(*copyChild, "Copy");

  other->SetLocalEulerAngles({0, 45, 0});
  ExpectFresh(*copyChild, "turning the copy's parent");
  EXPECT_GT(glm::length(copyChild->Position() - childWorld), 0.1f);
  EXPECT_NEAR(glm::length(c->Position() - childWorld), 0.0f, 1e-6f) << "the original stays";
  a->SetLocalPosition({0, 0, 0});
  ExpectFresh(*c, "moving the original's parent");
  ExpectFresh(*copyChild, "moving the original's parent");
}

}  // namespace
}  // namespace fh
