/*
 * Adds the validate subcommand, whose callback runs the level checks, prints what they found and
 * turns the result into the exit code.
 */
#include "app/ValidateCommand.h"

#include <CLI/CLI.hpp>

#include "scenes/levels/LevelTable.h"
#include "scenes/levels/LevelValidator.h"

namespace fh {

void AddValidateCommand(CLI::App& app, CliContext& context) {
  CLI::App* cmd = app.add_subcommand("validate", "Check that every hunt level is built as the hunt expects");
  cmd->callback([&context] { context.exitCode = RunValidate(context); });
}

int RunValidate(CliContext& context) {
  // The report goes to stdout; what building the scene logs stays on stderr.
  const std::vector<std::string> problems = ValidateHuntLevels();
  for (const std::string& p : problems) context.out << p << '\n';
  // The problem lines are already printed; this adds the total and makes the run fail, so a script
  // can go by the exit code.
  if (!problems.empty()) {
    context.out << problems.size() << (problems.size() == 1 ? " problem" : " problems") << " found\n";
    return 1;
  }
  context.out << "All " << kHuntLevelCount << " levels passed\n";
  return 0;
}

}  // namespace fh
