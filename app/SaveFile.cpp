#include "app/SaveFile.h"

#include <cstdlib>

#include "backends/SqliteStoreBackend.h"
#include "progress/FreshStore.h"

namespace fh {

std::filesystem::path DefaultSavePath() {
  // The XDG base directory rules ignore a relative XDG_DATA_HOME.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && std::filesystem::path(xdg).is_absolute())
    return std::filesystem::path(xdg) / "fernhollow" / "save.db";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "fernhollow" / "save.db";
  return "save.db";
}

std::unique_ptr<ProgressStore> OpenSave(const std::filesystem::path& path) {
  auto store = std::make_unique<ProgressStore>(std::make_unique<SqliteStoreBackend>(path));
  if (store->IsFresh()) {
    SeedFreshStore(*store);
    store->Commit();
  }
  return store;
}

}  // namespace fh
