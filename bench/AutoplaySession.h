#pragma once
// The session the autoplay benchmarks run: a fresh save in `saveFolder`, seed 1, a fixed clock.
#include <filesystem>

#include "app/GameSession.h"

namespace fh::bench {

inline SessionOptions AutoplaySession(const std::filesystem::path& saveFolder) {
  SessionOptions options;
  options.run.save.save = (saveFolder / "save.db").string();
  options.run.seed = 1;
  options.clock = "2024-01-01 12:00";
  return options;
}

}  // namespace fh::bench
