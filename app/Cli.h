#pragma once
// The fernhollow command line. main() calls RunCli; tests call it in-process.
//
//   fernhollow                       start the game (in a window when built with the front end)
//   fernhollow [play] [options]      the game in a window (app/PlayCommand.h)
//   fernhollow --version             "<identifier> <version>"
//   fernhollow headless [options]    run the scene list without a window
//   fernhollow store dump|get|set    look into and edit the save file
//
// A new command lives in its own app/<Name>Command.h/.cpp with an Add<Name>Command(app, context)
// registered in RunCli; commands that run the game take RunOptions (app/RunOptions.h).
#include <ostream>
#include <string>
#include <vector>

namespace fh {

// `args` excludes the program name. Returns the process exit code: 0 success, 1 a refused or
// failed command (message on `err`), 2 a command line that does not parse.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace fh
