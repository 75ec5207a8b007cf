/*
 * Reads a script up to kMaxScriptBytes and, on failure, puts its path before the reader's reason.
 */
#include "app/ScriptFile.h"

#include "platform/RegularFile.h"

namespace fh {

std::optional<std::string> ReadScriptFile(const std::string& path, std::string& error) {
  std::string reason;
  std::optional<std::string> text = ReadRegularFile(path, kMaxScriptBytes, reason);
  if (!text) error = "cannot run the script '" + path + "': " + reason;
  return text;
}

}  // namespace fh
