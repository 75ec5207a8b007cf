// The save loader on any bytes found as the save file: the real SqliteStoreBackend opens and
// loads it (moving it aside when it is not a save), then the store commits a frame to it.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "backends/SqliteStoreBackend.h"
#include "platform/Log.h"
#include "platform/ProgressStore.h"

namespace {

// A folder of this process's own, emptied before each input.
const std::filesystem::path& WorkDir() {
  static const std::filesystem::path dir = [] {
    const std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::filesystem::path d = base / ("fernhollow-fuzz-save-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (fh::SetLogToStderr(false), true);
  (void)quiet;
  const std::filesystem::path& dir = WorkDir();
  for (const auto& entry : std::filesystem::directory_iterator(dir)) std::filesystem::remove_all(entry.path());
  const std::filesystem::path save = dir / "save.db";
  std::ofstream(save, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  fh::ProgressStore store(std::make_unique<fh::SqliteStoreBackend>(save));
  store.GetInt("Cash", 0);
  store.GetFloat("Distance2", 0.0f);
  store.GetString("Name", "");
  store.SetInt("Cash", store.GetInt("Cash", 0) / 2 + 1);
  store.SetString("Name", "fuzz");
  store.Commit();
  return 0;
}
