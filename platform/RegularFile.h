#pragma once
// Files the game reads from disk (scripts, its own small settings files, cached navigation
// meshes) and the ones it writes or appends to are opened as regular files only. A named pipe
// in their place would hang the game at the open or the first read, a device such as /dev/zero
// would feed it without end, and a folder reads as nothing: each is refused with a reason
// instead. A file is also refused past a size its reader sets, before any of it is read.
//
// `reason` says what went wrong in a few words ("it is a named pipe, not a regular file", "No
// such file or directory"); the caller says which file it was and what the game does about it.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace fh {

// Opens `path` with open(2) `flags` (O_RDONLY, or O_WRONLY | O_APPEND | O_CREAT, ...; O_CLOEXEC,
// O_NOCTTY and O_NONBLOCK are added, the last switched off again once the file is known to be
// regular) and returns the descriptor, or -1 when it is not a regular file or cannot be opened.
// `missing` (when given) tells a file that is simply not there.
int OpenRegularFile(const std::filesystem::path& path, int flags, std::string& reason, bool* missing = nullptr);

// The whole of the regular file at `path`, or nothing when it is not a regular file, cannot be
// opened, is over `maxBytes` ("it is 2.0 MB, more than the 1.0 MB such a file may be") or a read
// failed. `missing` as for OpenRegularFile.
std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, std::uintmax_t maxBytes,
                                           std::string& reason, bool* missing = nullptr);

// Writes `bytes` as the whole of the regular file at `path` (created, or emptied first) and
// checks that all of it reached the file: every write done, the file's size as written, the
// close without error. False otherwise ("File too large after 20480 of 760311 bytes"), with the
// partial file removed.
bool WriteRegularFile(const std::filesystem::path& path, std::string_view bytes, std::string& reason);

}  // namespace fh
