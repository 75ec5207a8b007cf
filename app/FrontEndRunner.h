#pragma once
// The runner of a command whose work needs the window front end, which lives above app/: the
// executable that has one registers it before RunCli, so the command line run in-process (the
// tests) never opens a window unasked. One slot per options type.
#include <string_view>

#include "app/CliContext.h"

namespace fh {

template <class Options>
class FrontEndRunner {
 public:
  using Runner = int (*)(const Options& options, CliContext& context);

  static void Set(Runner runner) { Slot() = runner; }
  static bool Has() { return Slot() != nullptr; }
  // The registered runner's exit code; without one, "this build has no window front end" and
  // `whatInstead` on the error stream, and 1.
  static int Run(const Options& options, CliContext& context, std::string_view whatInstead) {
    if (!Slot()) {
      context.err << "fernhollow: this build has no window front end" << whatInstead << "\n";
      return 1;
    }
    return Slot()(options, context);
  }

 private:
  static Runner& Slot() {
    static Runner runner = nullptr;
    return runner;
  }
};

}  // namespace fh
