/*
 * Reads a file into a string in blocks of 64 KiB, turning a failure into a message and an empty
 * result.
 */
#include "app/ScriptFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace fh {

std::optional<std::string> ReadScriptFile(const std::string& path, std::string& error) {
  std::error_code ec;
  // An ifstream can open a directory on Linux and fail only on reading, so this is asked first.
  if (std::filesystem::is_directory(path, ec)) {
    error = "'" + path + "' is a directory, not a script";
    return std::nullopt;
  }
  // Cleared so the message can't carry an errno left by an earlier call.
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open the script '" + path + "'" + (errno ? std::string(": ") + std::strerror(errno) : "");
    return std::nullopt;
  }
  std::string text;
  char buffer[1 << 16];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) text.append(buffer, static_cast<std::size_t>(in.gcount()));
  // The loop ends the same way at the end of the file and on an error; bad() tells them apart.
  if (in.bad()) {
    error = "cannot read the script '" + path + "' (a read error after " + std::to_string(text.size()) + " bytes)";
    return std::nullopt;
  }
  return text;
}

}  // namespace fh
