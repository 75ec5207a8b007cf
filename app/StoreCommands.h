#pragma once
// `fernhollow store dump|get|set`: tools on the save file.
//
// dump and get only read: a file that is absent, empty or not a save is an error (exit 1, the
// reason on stderr), never a fresh store; they do not wait for a running game. set waits up to a
// few seconds for a game on the same save to close, and exits 1 with the reason when nothing was
// written (the save in use, a read-only file, a full disk, a folder that cannot be written).
//
//   dump              one line per key, sorted by key: key TAB type TAB value. Floats are printed
//                     with 9 significant digits (they read back exactly). In keys and string
//                     values a backslash, tab, newline and carriage return are written as \\, \t,
//                     \n and \r, so every key stays on one line.
//   get KEY           the value as stored (no escaping); exit 1 when the key is absent.
//   set KEY TYPE VAL  TYPE is int, float or string; a value that does not parse completely as
//                     TYPE (int: 32-bit signed decimal; float: decimal or exponent form, within
//                     float range, or nan/inf) is refused with exit 1 and the file is not touched.
#include <optional>
#include <string>
#include <string_view>

#include "app/CliContext.h"
#include "platform/StoreValue.h"

namespace CLI {
class App;
}

namespace fh {

void AddStoreCommands(CLI::App& app, CliContext& context);

// The value as `store get` prints it; floats round-trip.
std::string FormatStoreValue(const StoreValue& value);
// `text` as a value of `type`, or nothing when it does not parse completely.
std::optional<StoreValue> ParseStoreValue(StoreType type, std::string_view text);

}  // namespace fh
