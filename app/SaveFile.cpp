/*
 * Works out the default save path from the environment and opens a save as a store over an SQLite
 * backend, reporting how the opening went. A fresh store is seeded and committed before the caller
 * gets it, unless it is being inspected or is in use.
 */
#include "app/SaveFile.h"

#include <cstdlib>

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

OpenedSave OpenSaveFile(const std::filesystem::path& path, SaveAccess access) {
  auto backend = std::make_unique<SqliteStoreBackend>(path, access);
  // The move below empties `backend` but leaves the object where it is in memory, so this
  // reference can still ask it how the opening went.
  const SqliteStoreBackend& file = *backend;
  OpenedSave out;
  out.store = std::make_unique<ProgressStore>(std::move(backend));
  out.reachesFile = file.IsOpen();
  out.inUse = file.InUse();
  out.problem = file.Problem();
  if (out.store->IsFresh() && access != SaveAccess::Inspect && !out.inUse) {
    SeedFreshStore(*out.store);
    out.store->Commit();
  }
  return out;
}

std::unique_ptr<ProgressStore> OpenSave(const std::filesystem::path& path) {
  return OpenSaveFile(path, SaveAccess::Play).store;
}

}  // namespace fh
