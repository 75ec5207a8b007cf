#pragma once
// Where the save file lives and how a run opens it.
#include <filesystem>
#include <memory>
#include <string>

#include "backends/SqliteStoreBackend.h"
#include "platform/ProgressStore.h"

namespace fh {

// $XDG_DATA_HOME/fernhollow/save.db when XDG_DATA_HOME is set (and absolute), else
// ~/.local/share/fernhollow/save.db; a relative ./save.db when neither HOME nor XDG_DATA_HOME is
// usable. The folder is created when the store is opened.
std::filesystem::path DefaultSavePath();

struct OpenedSave {
  std::unique_ptr<ProgressStore> store;  // always set; memory-only when !reachesFile
  // The store's rows came from the file (or it was created) and, unless inspected, its commits
  // go to it.
  bool reachesFile = false;
  bool inUse = false;    // another process holds the save: nothing was read, nothing is written
  std::string problem;   // why not, in the player's words; empty when reachesFile
};

// Opens (or, unless inspecting, creates) the save file at `path`: an unreadable file is moved
// aside and replaced, a store with no progress gets the fresh store's keys, committed at once so
// the file on disk is complete before the first frame. An inspected file is only read, and a
// save in use is not seeded.
OpenedSave OpenSaveFile(const std::filesystem::path& path, SaveAccess access);
// OpenSaveFile for play, the store alone.
std::unique_ptr<ProgressStore> OpenSave(const std::filesystem::path& path);

}  // namespace fh
