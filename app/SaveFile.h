#pragma once
// Where the save file lives and how a run opens it.
#include <filesystem>
#include <memory>

#include "platform/ProgressStore.h"

namespace fh {

// $XDG_DATA_HOME/fernhollow/save.db when XDG_DATA_HOME is set (and absolute), else
// ~/.local/share/fernhollow/save.db; a relative ./save.db when neither HOME nor XDG_DATA_HOME is
// usable. The folder is created when the store is opened.
std::filesystem::path DefaultSavePath();

// Opens (or creates) the save file at `path`: an unreadable file is moved aside and replaced,
// a store with no progress gets the fresh store's keys, committed at once so the file on disk
// is complete before the first frame.
std::unique_ptr<ProgressStore> OpenSave(const std::filesystem::path& path);

}  // namespace fh
