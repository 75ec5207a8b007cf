// Navigation agents over a mesh built from the ground and obstacles, and the straight-walking
// fallback when no mesh can be built.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/MeshVisual.h"
#include "platform/NavAgent.h"
#include "platform/Navigation.h"
#include "platform/ProgressStore.h"
#include "tests/support/StepUntil.h"
#include "tests/support/TempDir.h"

namespace fh {
namespace {

// Drives one agent across a sloped ground and checks its route, speed, heading and height, then
// where its navigation mesh came from: a build, the memory cache or the disk. A test sets the
// flags of WalkWorld first, then calls Load, which runs the scene builder, and only then has an
// agent to give a destination to. Walk steps the engine in fixed frames, so equal meshes give
// equal walks. The cache tests add further engines in the same process, which share the static
// memory cache and disk folder with the fixture's own.
constexpr float kDt = 1.0f / 60.0f;

// Heading in degrees from the +z axis toward +x: facing +x gives 90. atan2 keeps it within
// -180..180, so it jumps by 360 when the heading passes -z.
float Yaw(const GameObject& o) { return std::atan2(o.Forward().x, o.Forward().z) * 57.29578f; }

// A walker on a sloped ground with a wall across the middle (gaps at both ends).
struct WalkWorld {
  // Declared before the engine, which is built from a reference to it and is destroyed first.
  ProgressStore store;
  Engine engine{store, 1};
  // Null until Load has run the scene builder, as is the agent.
  GameObject* walker = nullptr;
  NavAgent* agent = nullptr;
  bool wall = true;
  bool ground = true;

  // The wall's centre along z. Like the two flags, it is read while the scene is built, so a
  // change after Load has no effect.
  float wallZ = 0.0f;

  void Load() {
    // The builder captures this, so a WalkWorld must stay where it is once loaded.
    engine.AddScene("hunt", [this](Engine& e) {
      if (ground)
        e.System<Navigation>().SetGround({-20, -20}, {20, 20}, [](float x, float) { return 0.05f * x; });
      if (wall) {
        // A wall across the middle with gaps at both ends: x = 0, z in -12..12.
        GameObject* w = e.CreateObject("Wall");
        w->SetPosition({0, 1, wallZ});
        auto* c = w->AddComponent<BoxCollider>(Vec3{1.0f, 2.0f, 24.0f}, Vec3{0.0f}, false);
        c->navObstacle = true;
      }
      walker = e.CreateObject("walker");
      // On the ground's height at its start: 0.05 * -10 = -0.5.
      walker->SetPosition({-10, -0.5f, 0});
      agent = walker->AddComponent<NavAgent>(4.0f, 180.0f);
    });
    engine.StartScene(0);
  }
  // Runs whole frames only, dropping a remainder, and calls `each` after every step, so it sees
  // the position that frame produced.
  void Walk(float seconds, const std::function<void()>& each = {}) {
    for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
      engine.Step(kDt);
      if (each) each();
    }
  }
};

class NavigationTest : public ::testing::Test, public WalkWorld {
 protected:
  LogCapture log;
};

TEST_F(NavigationTest, WalksAroundAnObstacleOnTheGroundAndStops) {
  Load();
  agent->SetDestination({10, 0, 0});
  bool crossedWall = false, offGround = false;
  float maxTurn = 0.0f, lastYaw = Yaw(*walker);
  Walk(20.0f, [&] {
    const Vec3 p = walker->Position();
    if (std::fabs(p.x) < 0.5f && std::fabs(p.z) < 12.0f) crossedWall = true;
    // Compares the height with the ground function at the walker's own x, leaving 0.3 for the
    // mesh's approximation of the slope.
    if (std::fabs(p.y - 0.05f * p.x) > 0.3f) offGround = true;
    float turn = std::fabs(Yaw(*walker) - lastYaw);
    // Takes the short way round: from 179 to -179 the difference is 358, but the turn is 2.
    if (turn > 180.0f) turn = 360.0f - turn;
    maxTurn = std::max(maxTurn, turn);
    lastYaw = Yaw(*walker);
  });
  ASSERT_TRUE(engine.System<Navigation>().HasMesh()) << "the mesh was built";
  EXPECT_FALSE(crossedWall) << "the path goes round the wall";
  EXPECT_FALSE(offGround) << "it walks on the ground's height";
  // 180 degrees a second is 3 degrees in one frame, plus a little for rounding.
  EXPECT_LE(maxTurn, 180.0f * kDt + 0.01f) << "it turns at its turning speed";
  EXPECT_FALSE(agent->IsMoving());
  EXPECT_NEAR(walker->Position().x, 10.0f, 0.3f);
  EXPECT_NEAR(walker->Position().z, 0.0f, 0.3f);
  EXPECT_FALSE(log.Contains("Navigation:"));
}

TEST_F(NavigationTest, WalksAtItsSpeedAndHoldsWhenTheDestinationIsItself) {
  wall = false;
  Load();
  agent->SetDestination({10, 0, 0});
  Walk(1.0f);
  EXPECT_NEAR(walker->Position().x, -6.0f, 0.2f) << "4 units a second";
  // The destination differs from the walker's position in height alone, so there is no ground to
  // cover.
  agent->SetDestination(walker->Position() + Vec3{0, 1, 0});
  const Vec3 held = walker->Position();
  Walk(1.0f);
  EXPECT_NEAR(glm::distance(walker->Position(), held), 0.0f, 0.15f);
  EXPECT_FALSE(agent->IsMoving());
}

TEST_F(NavigationTest, WithoutGroundItWalksStraightAndSaysSo) {
  ground = false;
  Load();
  agent->SetDestination({10, 0, 0});
  Walk(10.0f);
  EXPECT_TRUE(log.Contains("Navigation: scene 'hunt' has no walkable ground"));
  EXPECT_NEAR(walker->Position().x, 10.0f, 0.3f) << "straight through where the wall is";
  EXPECT_FLOAT_EQ(walker->Position().y, -0.5f) << "no ground: its height is kept";
}

TEST_F(NavigationTest, WhenTheBuildFailsItStaysInsideTheGround) {
  wall = false;
  Load();
  // Cover the whole ground with an obstacle: nothing is walkable, so the build fails.
  GameObject* cover = engine.CreateObject("Cover");
  // 60 by 60 over a ground of 40 by 40, and 4 high where the ground runs only from -1 to 1.
  cover->AddComponent<BoxCollider>(Vec3{60.0f, 4.0f, 60.0f}, Vec3{0.0f}, false)->navObstacle = true;
  EXPECT_FALSE(engine.System<Navigation>().Build());
  EXPECT_TRUE(log.Contains("Navigation: building the navigation mesh failed"));
  // Lies 30 beyond the edge at x 20. Twenty seconds at 4 units a second is ample to reach that
  // edge, where the ground is 0.05 * 20 = 1 high.
  agent->SetDestination({50, 0, 0});
  Walk(20.0f);
  EXPECT_NEAR(walker->Position().x, 20.0f, 0.15f) << "held at the ground's edge (less its stopping distance)";
  EXPECT_NEAR(walker->Position().y, 1.0f, 0.01f) << "at the ground's height there";
}

// ---- Where the mesh comes from: the scene's first frame, the caches, the worker ------------

class NavigationCacheTest : public NavigationTest {
 protected:
  test::TempDir folder;
  void SetUp() override {
    // The cache outlives an engine, so a mesh left by an earlier test with the same ground would
    // be found here instead of being built.
    Navigation::ClearMemoryCache();
    Navigation::SetDiskCacheFolder(folder.Path());
  }
  // The folder setting is static too; it is reset before the fixture's temporary folder is
  // destroyed.
  void TearDown() override { Navigation::SetDiskCacheFolder({}); }
  Navigation& Nav() { return engine.System<Navigation>(); }
  std::vector<std::filesystem::path> Files() const {
    std::vector<std::filesystem::path> found;
    for (const auto& f : std::filesystem::directory_iterator(folder.Path())) found.push_back(f.path());
    return found;
  }
  // Where the walker is after walking round the wall for `seconds`, in a fresh engine.
  Vec3 WalkInFreshEngine(float seconds) {
    // Keeps the default wall and ground, so its mesh has the same key as the fixture's. The source
    // is copied out before this engine goes away.
    WalkWorld other;
    other.Load();
    other.agent->SetDestination({10, 0, 0});
    other.Walk(seconds);
    source = other.engine.System<Navigation>().MeshSource();
    return other.walker->Position();
  }
  Navigation::Source source = Navigation::Source::None;
};

TEST_F(NavigationCacheTest, TheFirstFrameMakesTheMeshAndALaterLaunchLoadsTheSameOneFromDisk) {
  Load();
  engine.Step(kDt);
  EXPECT_TRUE(Nav().HasMesh()) << "made in the scene's first frame, before any agent asks";
  EXPECT_EQ(Nav().MeshSource(), Navigation::Source::Built);
  ASSERT_EQ(Files().size(), 1u) << "kept on disk";

  const Vec3 built = WalkInFreshEngine(3.0f);
  EXPECT_EQ(source, Navigation::Source::Memory) << "the same ground in this process";
  // With memory emptied, only the file can supply the mesh, as in a new process.
  Navigation::ClearMemoryCache();
  const Vec3 loaded = WalkInFreshEngine(3.0f);
  EXPECT_EQ(source, Navigation::Source::Disk) << "a later launch";
  EXPECT_EQ(built, loaded) << "the loaded mesh walks exactly as the built one";
  EXPECT_FALSE(log.Contains("Navigation:"));
}

TEST_F(NavigationCacheTest, AnotherObstacleIsAnotherMeshAndADamagedFileIsBuiltAgain) {
  Load();
  engine.Step(kDt);
  ASSERT_EQ(Files().size(), 1u);
  // Taken while there is one file, because directory order is unspecified and could not tell the
  // two apart later.
  const std::filesystem::path file = Files().front();

  WalkWorld moved;
  moved.wallZ = 5.0f;
  moved.Load();
  moved.engine.Step(kDt);
  EXPECT_EQ(moved.engine.System<Navigation>().MeshSource(), Navigation::Source::Built) << "the key follows the wall";
  EXPECT_EQ(Files().size(), 2u);

  // Damage the first file: the next launch says so, builds, and writes it again.
  std::string bytes = test::ReadFile(file);
  // Xor with a nonzero value is certain to change the byte, and the file keeps its length.
  bytes[bytes.size() / 2] ^= 0x5a;
  test::WriteFile(file, bytes);
  // Otherwise the mesh would come from memory and the damaged file would not be read.
  Navigation::ClearMemoryCache();
  WalkInFreshEngine(0.1f);
  EXPECT_EQ(source, Navigation::Source::Built);
  EXPECT_TRUE(log.Contains("is damaged; building the mesh again"));
  // The rebuild may answer from memory as well, so it is emptied again to make the next launch
  // read the rewritten file.
  Navigation::ClearMemoryCache();
  WalkInFreshEngine(0.1f);
  EXPECT_EQ(source, Navigation::Source::Disk) << "the rewritten file loads";
}

TEST_F(NavigationCacheTest, OnAWorkerAgentsWalkStraightUntilTheMeshArrivesThenFindTheirWay) {
  // Set before the first frame, since that is when the mesh is requested.
  Nav().buildOnWorker = true;
  Load();
  agent->SetDestination({10, 0, 0});
  engine.Step(kDt);
  // The worker may already have finished within this frame, so either state is right.
  EXPECT_TRUE(Nav().IsBuilding() || Nav().HasMesh());
  test::StepUntil([&] { engine.Step(kDt); }, [&] { return Nav().HasMesh(); });
  EXPECT_EQ(Nav().MeshSource(), Navigation::Source::Built);
  EXPECT_EQ(Files().size(), 1u) << "the worker keeps it on disk too";
  // Walked straight meanwhile (at most a few units); from here it goes round the wall.
  bool crossedWall = false;
  // Watches only from the mesh's arrival. Walking straight from x -10 at 4 units a second, the
  // agent needs about 2.4 s to reach the wall's face at -0.5, so the mesh has to arrive before
  // that.
  Walk(20.0f, [&] {
    const Vec3 p = walker->Position();
    if (std::fabs(p.x) < 0.5f && std::fabs(p.z) < 12.0f) crossedWall = true;
  });
  EXPECT_FALSE(crossedWall);
  EXPECT_NEAR(walker->Position().x, 10.0f, 0.3f);
}

}  // namespace
}  // namespace fh
