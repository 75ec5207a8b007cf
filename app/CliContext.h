#pragma once
// What a command of the fernhollow command line writes to and reports back. Commands register
// themselves on the CLI11 app (AddStoreCommands, AddHeadlessCommand, ...) and run from CLI11
// callbacks; the callback sets exitCode.
#include <ostream>

namespace fh {

struct CliContext {
  std::ostream& out;
  std::ostream& err;
  int exitCode = 0;
};

}  // namespace fh
