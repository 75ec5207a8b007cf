#pragma once
// Where the window tests keep their pictures for a person to look at: <build>/desktop-shots/.
#include <filesystem>

namespace fh::test {

inline std::filesystem::path DesktopShotsDir() {
  const std::filesystem::path dir = std::filesystem::path(FH_BINARY_DIR) / "desktop-shots";
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace fh::test
