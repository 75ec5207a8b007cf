#pragma once
// `fernhollow validate`: builds every hunt level in a scratch engine (no save file is touched)
// and checks what the hunt's code relies on (scenes/levels/LevelValidator.h). Prints one line
// per problem and exits 1, or prints that all levels passed and exits 0.
#include "app/CliContext.h"

namespace CLI {
class App;
}

namespace fh {

void AddValidateCommand(CLI::App& app, CliContext& context);
// Returns the exit code.
int RunValidate(CliContext& context);

}  // namespace fh
