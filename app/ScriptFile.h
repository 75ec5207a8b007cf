#pragma once
// Reading a script file whole, so that a path that is not a readable file (a folder, a file
// that cannot be opened, a read that fails halfway) is an error before any step runs, never an
// empty script that "held".
#include <optional>
#include <string>

namespace fh {

// The file's bytes, or nothing with `error` saying why ("'PATH' is a directory", ...).
std::optional<std::string> ReadScriptFile(const std::string& path, std::string& error);

}  // namespace fh
