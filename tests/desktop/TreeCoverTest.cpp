// The trees as a sound's path meets them: only trees that stand in the way and have not given way
// to the view block it, the more the nearer it passes to their middle and the more of them, and
// the grid finds every tree a walk over all of them would.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "desktop/TreeCover.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/MeshVisual.h"
#include "platform/ProgressStore.h"
#include "platform/Random.h"
#include "platform/SightLine.h"

namespace fh {
namespace {

constexpr Vec3 kPine{4.5f, 10.0f, 4.5f};  // a hunt's pine: its whole box, centred 5 m up

struct Grove {
  ProgressStore store;
  Engine e{store, 1};
  TreeCover cover;
  MeshVisual* Plant(Vec3 foot, const char* model = "pine@forest", Vec3 size = kPine) {
    GameObject* o = e.CreateObject(model);
    o->SetPosition(foot + Vec3{0.0f, 0.5f * size.y, 0.0f});
    return o->AddComponent<MeshVisual>(Shape::Model, size, Color{}, model);
  }
  float Shade(Vec3 from, Vec3 to) {
    cover.Refresh(e);
    return cover.Shade(from, to);
  }
};

// A call 1 m above the ground 20 m ahead of an ear 2 m up.
constexpr Vec3 kEar{0.0f, 2.0f, 0.0f}, kCall{0.0f, 1.0f, 20.0f};

TEST(TreeCover, TreesInTheWayBlockThePathAndNothingElseDoes) {
  struct Case {
    const char* what;
    std::vector<Vec3> pines;
    float least, most;
  } cases[] = {
      {"the open air", {}, 0.0f, 0.0f},
      {"a pine beside the path", {{6.0f, 0.0f, 10.0f}}, 0.0f, 0.0f},
      {"a pine behind the listener", {{0.0f, 0.0f, -10.0f}}, 0.0f, 0.0f},
      {"a pine square in the way", {{0.0f, 0.0f, 10.0f}}, 0.4f, TreeCover::kTreeBlocks},
      {"a pine met off its middle", {{1.2f, 0.0f, 10.0f}}, 0.1f, 0.4f},
      {"three pines in a row", {{0.0f, 0.0f, 5.0f}, {0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, 15.0f}}, 0.75f, 0.95f},
  };
  for (const Case& c : cases) {
    Grove g;
    for (Vec3 at : c.pines) g.Plant(at);
    const float shade = g.Shade(kEar, kCall);
    EXPECT_GE(shade, c.least) << c.what;
    EXPECT_LE(shade, c.most) << c.what;
    EXPECT_FLOAT_EQ(shade, g.Shade(kCall, kEar)) << c.what << ": the same either way";
  }
}

TEST(TreeCover, OnlyStandingTreesCount) {
  Grove g;
  MeshVisual* pine = g.Plant({0.0f, 0.0f, 10.0f});
  const float standing = g.Shade(kEar, kCall);
  ASSERT_GT(standing, 0.4f);
  pine->seeThrough = 0.8f;  // faded to the view by the hunt's ClearView
  EXPECT_EQ(g.Shade(kEar, kCall), 0.0f) << "a tree given way to the view lets the sound through";
  pine->seeThrough = 0.0f;
  pine->SetEnabled(false);
  EXPECT_EQ(g.Shade(kEar, kCall), 0.0f) << "a tree switched off";
  pine->SetEnabled(true);
  EXPECT_EQ(g.Shade(kEar, kCall), standing);
  pine->Object().SetActive(false);
  EXPECT_EQ(g.Shade(kEar, kCall), 0.0f) << "a tree hidden with its object is found gone";

  Grove rest;
  rest.Plant({0.0f, 0.0f, 10.0f}, "bush@forest", {4.0f, 4.0f, 4.0f});
  rest.Plant({0.0f, 0.0f, 12.0f}, "rock@forest", {4.0f, 4.0f, 4.0f});
  EXPECT_EQ(rest.Shade(kEar, kCall), 0.0f) << "bushes and rocks are not trees";
}

TEST(TreeCover, TheGridFindsEveryTreeAWalkOverAllWould) {
  // A forest of trees of every size on uneven ground, and paths of every length and direction,
  // some from far outside it: the grid's answer is the product over every tree.
  Grove g;
  Random random(11);
  struct Placed {
    Vec3 centre, half;
  };
  std::vector<Placed> all;
  for (int i = 0; i < 600; ++i) {
    const Vec3 foot{random.RangeFloat(-150.0f, 150.0f), random.RangeFloat(-2.0f, 2.0f), random.RangeFloat(-150.0f, 150.0f)};
    const float h = random.RangeFloat(4.0f, 16.0f), w = h * random.RangeFloat(0.25f, 0.7f);
    const MeshVisual* v = g.Plant(foot, "broadleaf@autumn", {w, h, w});
    all.push_back({v->Object().Position(), Vec3{w, h, w} * 0.5f});
  }
  g.cover.Refresh(g.e);
  ASSERT_EQ(g.cover.Trees(), all.size());
  int blocked = 0;
  for (int i = 0; i < 400; ++i) {
    const float reach = i % 10 == 0 ? 400.0f : 160.0f;
    const Vec3 from{random.RangeFloat(-reach, reach), random.RangeFloat(0.0f, 6.0f), random.RangeFloat(-reach, reach)};
    const Vec3 to = i % 7 == 0 ? from + Vec3{0.0f, 0.0f, random.RangeFloat(-30.0f, 30.0f)}  // along an axis
                               : Vec3{random.RangeFloat(-reach, reach), random.RangeFloat(0.0f, 6.0f), random.RangeFloat(-reach, reach)};
    float open = 1.0f;
    for (const Placed& t : all) {
      const float nearest = SightLineNearest(from, to, t.centre, t.half);
      if (nearest < 1.0f) open *= 1.0f - TreeCover::kTreeBlocks * std::sqrt(1.0f - nearest);
    }
    const float shade = g.cover.Shade(from, to);
    EXPECT_NEAR(shade, 1.0f - open, 1e-4f) << "path " << i;
    blocked += shade > 0.0f ? 1 : 0;
  }
  EXPECT_GT(blocked, 100) << "the paths run through the forest";
}

}  // namespace
}  // namespace fh
