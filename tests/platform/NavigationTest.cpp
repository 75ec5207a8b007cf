// Navigation agents over a mesh built from the ground and obstacles, and the straight-walking
// fallback when no mesh can be built.
#include <gtest/gtest.h>

#include <DetourNavMesh.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>

#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/MeshVisual.h"
#include "platform/NavAgent.h"
#include "platform/NavMeshFile.h"
#include "platform/Navigation.h"
#include "platform/ProgressStore.h"
#include "tests/support/NamedPipe.h"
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
  ProgressStore store;
  Engine engine{store, 1};
  GameObject* walker = nullptr;
  NavAgent* agent = nullptr;
  bool wall = true;
  bool ground = true;
  Navigation::HeightFunction height = [](float x, float) { return 0.05f * x; };

  // The wall's centre along z. Like the two flags, it is read while the scene is built, so a
  // change after Load has no effect.
  float wallZ = 0.0f;

  void Load() {
    engine.AddScene("hunt", [this](Engine& e) {
      if (ground)
        e.System<Navigation>().SetGround({-20, -20}, {20, 20}, height);
      if (wall) {
        // A wall across the middle with gaps at both ends: x = 0, z in -12..12.
        GameObject* w = e.CreateObject("Wall");
        w->SetPosition({0, 1, wallZ});
        auto* c = w->AddComponent<BoxCollider>(Vec3{1.0f, 2.0f, 24.0f}, Vec3{0.0f}, false);
        c->navObstacle = true;
      }
      walker = e.CreateObject("walker");
      walker->SetPosition({-10, -0.5f, 0});
      agent = walker->AddComponent<NavAgent>(4.0f, 180.0f);
    });
    engine.StartScene(0);
  }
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

TEST_F(NavigationTest, OverRoundedHillsItStandsOnTheGroundNotUnderIt) {
  // The mesh's flat polygons cut under a rounded hill; an animal a few tenths of a metre tall
  // would sink out of sight there.
  wall = false;
  height = [](float x, float z) { return 2.5f * std::cos(x * 0.25f) * std::cos(z * 0.2f); };
  Load();
  agent->SetDestination({12, 0, 6});
  float worst = 0.0f;
  Walk(8.0f, [&] {
    const Vec3 p = walker->Position();
    worst = std::max(worst, std::fabs(p.y - height(p.x, p.z)));
  });
  ASSERT_TRUE(engine.System<Navigation>().HasMesh());
  EXPECT_NEAR(walker->Position().x, 12.0f, 0.3f);
  EXPECT_LT(worst, 0.02f);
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
    Navigation::ClearMemoryCache();
    Navigation::SetDiskCacheFolder(folder.Path());
  }
  void TearDown() override {
    Navigation::SetDiskCacheFolder({});
    Navigation::SetShippedFolder({});
  }
  Navigation& Nav() { return engine.System<Navigation>(); }
  std::vector<std::filesystem::path> Files() const {
    std::vector<std::filesystem::path> found;
    for (const auto& f : std::filesystem::directory_iterator(folder.Path())) found.push_back(f.path());
    return found;
  }
  // Where the walker is after walking round the wall for `seconds`, in a fresh engine.
  Vec3 WalkInFreshEngine(float seconds) {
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

// The cache folder is anyone's to write in. A file with a valid checksum whose tile data lie
// (counts past the data, indices past their arrays, a tree that jumps out of itself) or that was
// made for another ground is refused with a log line before Detour sees it, built again and
// written again, and the next hunt on that ground loads the rewritten file and walks as a clean
// build does.
TEST_F(NavigationCacheTest, AHostileFileIsRefusedRebuiltAndRewrittenAndTheGroundPlaysOnTheNextHunt) {
  Load();
  engine.Step(kDt);
  ASSERT_EQ(Files().size(), 1u);
  const std::filesystem::path file = Files().front();
  const std::uint64_t key = std::stoull(file.stem().string().substr(std::string("navmesh-").size()), nullptr, 16);
  const std::string bytes = test::ReadFile(file);
  const std::size_t tileAt = bytes.find("VAND");  // Detour's tile magic, little-endian
  ASSERT_NE(tileAt, std::string::npos);
  const std::vector<unsigned char> tile(bytes.begin() + static_cast<std::ptrdiff_t>(tileAt), bytes.end());
  dtMeshHeader header;
  std::memcpy(&header, tile.data(), sizeof header);
  // Detour's sections, each padded to 4 bytes: header, vertices, polygons, links, detail meshes,
  // detail vertices, detail triangles, bounding volumes.
  auto padded = [](std::size_t bytes) { return (bytes + 3) & ~std::size_t{3}; };
  const std::size_t polysAt =
      padded(sizeof(dtMeshHeader)) + padded(sizeof(float) * 3 * static_cast<std::size_t>(header.vertCount));
  const std::size_t detailTrisAt = polysAt + padded(sizeof(dtPoly) * static_cast<std::size_t>(header.polyCount)) +
                                   padded(sizeof(dtLink) * static_cast<std::size_t>(header.maxLinkCount)) +
                                   padded(sizeof(dtPolyDetail) * static_cast<std::size_t>(header.detailMeshCount)) +
                                   padded(sizeof(float) * 3 * static_cast<std::size_t>(header.detailVertCount));
  const Vec3 clean = WalkInFreshEngine(3.0f);

  // The same level's file, built on a ground one unit lower.
  WalkWorld lower;
  lower.height = [](float x, float) { return 0.05f * x - 1.0f; };
  lower.Load();
  lower.engine.Step(kDt);
  std::vector<unsigned char> otherGround;
  for (const auto& f : Files())
    if (f != file) {
      const std::string other = test::ReadFile(f);
      otherGround.assign(other.begin() + static_cast<std::ptrdiff_t>(other.find("VAND")), other.end());
    }
  ASSERT_FALSE(otherGround.empty());

  struct Case {
    const char* name;
    std::function<void(std::vector<unsigned char>&)> lie;
  };
  auto headerField = [](std::vector<unsigned char>& t, int dtMeshHeader::*field, int value) {
    dtMeshHeader h;
    std::memcpy(&h, t.data(), sizeof h);
    h.*field = value;
    std::memcpy(t.data(), &h, sizeof h);
  };
  auto firstPoly = [polysAt](std::vector<unsigned char>& t, const std::function<void(dtPoly&)>& change) {
    dtPoly p;
    std::memcpy(&p, t.data() + polysAt, sizeof p);
    change(p);
    std::memcpy(t.data() + polysAt, &p, sizeof p);
  };
  const Case cases[] = {
      {"a polygon count far past the data", [&](auto& t) { headerField(t, &dtMeshHeader::polyCount, 0x00ffffff); }},
      {"a vertex count a little past the data", [&](auto& t) { headerField(t, &dtMeshHeader::vertCount, header.vertCount + 64); }},
      {"no links", [&](auto& t) { headerField(t, &dtMeshHeader::maxLinkCount, 0); }},
      {"a negative count", [&](auto& t) { headerField(t, &dtMeshHeader::detailTriCount, -5); }},
      {"a corner past the vertices", [&](auto& t) { firstPoly(t, [](dtPoly& p) { p.verts[1] = 0xfff0; }); }},
      {"a neighbour past the polygons", [&](auto& t) { firstPoly(t, [](dtPoly& p) { p.neis[0] = 0x7ff0; }); }},
      {"more corners than a polygon has", [&](auto& t) { firstPoly(t, [](dtPoly& p) { p.vertCount = 200; }); }},
      {"detail triangles with no edge on their polygon's boundary (found by fuzzing: a crash in a later path query)",
       [&](auto& t) {
         for (int n = 0; n < header.detailTriCount; ++n) t[detailTrisAt + static_cast<std::size_t>(n) * 4 + 3] = 0;
       }},
      {"cut short", [](auto& t) { t.resize(t.size() / 2); }},
      {"another ground's mesh under this ground's key", [&](auto& t) { t = otherGround; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<unsigned char> hostile = tile;
    c.lie(hostile);
    std::string error;
    ASSERT_TRUE(WriteNavMeshFile(folder.Path(), key, hostile, error)) << error;
    log.Clear();
    Navigation::ClearMemoryCache();
    WalkInFreshEngine(0.1f);
    EXPECT_EQ(source, Navigation::Source::Built);
    EXPECT_TRUE(log.Contains("holds no usable navigation mesh")) << ::testing::PrintToString(log.Lines());
    EXPECT_TRUE(log.Contains("building the mesh again"));
    Navigation::ClearMemoryCache();
    EXPECT_EQ(WalkInFreshEngine(3.0f), clean) << "the next hunt walks as a clean build does";
    EXPECT_EQ(source, Navigation::Source::Disk) << "the rewritten file loads";
  }
}

// Meshes made ahead by the same build and shipped with the game (the web page's data) load when
// the disk cache has none, and are only read: a hit copies nothing, and a broken one is told and
// built past, the build going to the disk cache.
TEST_F(NavigationCacheTest, AShippedMeshLoadsWhenTheCacheHasNoneAndABrokenOneIsBuiltPast) {
  Load();
  engine.Step(kDt);  // made as `fernhollow navmeshes` makes them
  ASSERT_EQ(Files().size(), 1u);
  const std::filesystem::path shippedFile = Files().front();
  const Vec3 built = WalkInFreshEngine(3.0f);
  const test::TempDir cache;
  Navigation::SetShippedFolder(folder.Path());
  Navigation::SetDiskCacheFolder(cache.Path());
  const auto cacheFiles = [&] { return std::distance(std::filesystem::directory_iterator(cache.Path()), {}); };

  Navigation::ClearMemoryCache();
  EXPECT_EQ(WalkInFreshEngine(3.0f), built);
  EXPECT_EQ(source, Navigation::Source::Shipped);
  EXPECT_EQ(cacheFiles(), 0) << "a shipped mesh is not copied";
  EXPECT_FALSE(log.Contains("Navigation:"));

  std::string damaged = test::ReadFile(shippedFile);
  damaged[damaged.size() / 2] ^= 0x5a;
  test::WriteFile(shippedFile, damaged);
  Navigation::ClearMemoryCache();
  EXPECT_EQ(WalkInFreshEngine(3.0f), built);
  EXPECT_EQ(source, Navigation::Source::Built);
  EXPECT_TRUE(log.Contains("is damaged; building the mesh")) << ::testing::PrintToString(log.Lines());
  EXPECT_EQ(test::ReadFile(shippedFile), damaged) << "the shipped folder is only read";
  EXPECT_EQ(cacheFiles(), 1) << "the build is kept in the disk cache";
  Navigation::ClearMemoryCache();
  WalkInFreshEngine(0.1f);
  EXPECT_EQ(source, Navigation::Source::Disk) << "the disk cache comes first";
}

// A named pipe in the file's place would hold the hunt's first frame forever: it is passed by
// with a log line, and the built mesh's file takes its place.
TEST_F(NavigationCacheTest, ANamedPipeInTheFilesPlaceIsPassedByAndReplaced) {
  using namespace std::chrono_literals;
  Load();
  engine.Step(kDt);
  ASSERT_EQ(Files().size(), 1u);
  const std::filesystem::path file = Files().front();
  std::filesystem::remove(file);
  test::NamedPipe pipe(file);
  ASSERT_TRUE(pipe.Made());
  Navigation::ClearMemoryCache();
  EXPECT_TRUE(pipe.FinishesWithin(10s, [&] { WalkInFreshEngine(0.1f); }));
  EXPECT_EQ(source, Navigation::Source::Built);
  EXPECT_TRUE(log.Contains("it is a named pipe, not a regular file")) << ::testing::PrintToString(log.Lines());
  EXPECT_TRUE(std::filesystem::is_regular_file(file));
  Navigation::ClearMemoryCache();
  WalkInFreshEngine(0.1f);
  EXPECT_EQ(source, Navigation::Source::Disk);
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
