#pragma once
// The application's identity: the identifier stores and the system know it by, and the version
// of this build (the CMake project's version).
#include <string_view>

namespace fh {

inline constexpr std::string_view kAppIdentifier = "com.fernhollow.game";

std::string_view AppVersion();

}  // namespace fh
