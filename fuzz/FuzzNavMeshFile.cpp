// The navigation-mesh cache on any bytes found as a cache file: the real Navigation of a small
// ground with a wall reads it (refusing it, or handing it to Detour), builds and rewrites the
// file when it is refused, and an agent's path queries run over whatever mesh it ends with.
// Each input is tried twice: as the whole file, and as the tile data inside a header with the
// right key and checksum, so that mutations reach the tile's checks and Detour, not only the
// header's.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/NavMeshFile.h"
#include "platform/Navigation.h"
#include "platform/ProgressStore.h"

namespace {

struct Ground {
  Ground() {
    fh::SetLogToStderr(false);
    const std::filesystem::path base =
        std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    folder = base / ("fernhollow-fuzz-navmesh-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    fh::Navigation::SetDiskCacheFolder(folder);
    engine.AddScene("ground", [](fh::Engine& e) {
      e.System<fh::Navigation>().SetGround({-8, -8}, {8, 8}, [](float x, float) { return 0.05f * x; });
      fh::GameObject* wall = e.CreateObject("Wall");
      wall->SetPosition({0, 1, 0});
      wall->AddComponent<fh::BoxCollider>(fh::Vec3{1.0f, 2.0f, 10.0f}, fh::Vec3{0.0f}, false)->navObstacle = true;
    });
    engine.StartScene(0);
    engine.Step(1.0f / 60.0f);  // builds the mesh and writes its file, which names the key
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      key = std::stoull(entry.path().stem().string().substr(std::string("navmesh-").size()), nullptr, 16);
  }
  ~Ground() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  fh::Navigation& Nav() { return engine.System<fh::Navigation>(); }

  fh::ProgressStore store;
  fh::Engine engine{store, 1};
  std::filesystem::path folder;
  std::uint64_t key = 0;
};

void LoadAndWalk(Ground& ground) {
  fh::Navigation::ClearMemoryCache();
  fh::Navigation& nav = ground.Nav();
  nav.Build();
  std::vector<fh::Vec3> corners;
  nav.FindPath({-6, 0, -3}, {6, 0, 3}, corners);
  nav.FindPath({7, 0, 7}, {-7, 0, 0.5f}, corners);
  std::uint32_t polygon = 0;
  fh::Vec3 at{-6, 0, 0};
  for (int i = 0; i < 8; ++i) at = nav.MoveAlongSurface(polygon, at, at + fh::Vec3{1.5f, 0, 0.5f});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Ground ground;
  const std::filesystem::path file = fh::NavMeshFilePath(ground.folder, ground.key);

  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  LoadAndWalk(ground);

  std::string error;
  fh::WriteNavMeshFile(ground.folder, ground.key, std::vector<unsigned char>(data, data + size), error);
  LoadAndWalk(ground);
  return 0;
}
