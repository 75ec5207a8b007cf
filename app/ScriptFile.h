#pragma once
// Reading a script file whole, so that a path that is not a readable file (a folder, a named
// pipe, a device, a file that cannot be opened, a read that fails halfway) or a file far larger
// than any script is an error before any step runs, never an empty script that "held" nor a
// read without end.
#include <cstdint>
#include <optional>
#include <string>

namespace fh {

// A script is a few hundred lines; 1 MB is far past any written by hand or by a tool.
inline constexpr std::uintmax_t kMaxScriptBytes = 1024 * 1024;

// The file's bytes, or nothing with `error` saying why ("cannot run the script 'PATH': it is a
// directory, not a regular file", ...).
std::optional<std::string> ReadScriptFile(const std::string& path, std::string& error);

}  // namespace fh
