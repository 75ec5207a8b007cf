#include "app/Cli.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <string>

#include "app/AppIdentity.h"
#include "app/AutoplayCommand.h"
#include "app/CliContext.h"
#include "app/GalleryCommand.h"
#include "app/HeadlessCommand.h"
#include "app/NavMeshesCommand.h"
#include "app/PageDataCommand.h"
#include "app/PageIconsCommand.h"
#include "app/PlayCommand.h"
#include "app/ScriptCommand.h"
#include "app/StoreCommands.h"
#include "app/ValidateCommand.h"

namespace fh {

namespace {
// `fernhollow [OPTIONS]` is `fernhollow play [OPTIONS]`: a command line that starts with an option
// the root does not have (it has --help and --version) is play's, and so is an empty one when
// there is a window to play in.
bool IsPlayCommandLine(const CLI::App& app, const std::vector<std::string>& args) {
  if (args.empty()) return HasPlayRunner();
  const std::string& first = args.front();
  if (first.size() < 2 || first[0] != '-') return false;
  return app.get_option_no_throw(first.substr(0, first.find('='))) == nullptr;
}
}  // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  CliContext context{out, err};
  CLI::App app{"Fernhollow: a wolf hunting game.", "fernhollow"};
  app.set_version_flag("--version", std::string(kAppIdentifier) + " " + std::string(AppVersion()),
                       "Print the application identifier and version, then exit");
  app.require_subcommand(0, 1);
  app.footer("With no command, the options are play's: `fernhollow --save FILE` is `fernhollow play --save FILE`.");

  AddHeadlessCommand(app, context);
  AddStoreCommands(app, context);
  AddValidateCommand(app, context);
  AddScriptCommands(app, context);
  AddAutoplayCommand(app, context);
  AddPlayCommand(app, context);
  AddGalleryCommand(app, context);
  AddPageIconsCommand(app, context);
  AddNavMeshesCommand(app, context);
  AddPageDataCommand(app, context);

  // No command and no window to play in: the game headless.
  auto defaultRun = std::make_shared<HeadlessOptions>();
  app.callback([&app, &context, defaultRun] {
    if (!app.get_subcommands().empty()) return;
    context.out << "fernhollow: no window front end yet; running the game headless for " << defaultRun->frames
                << " frames (see `fernhollow headless --help`)\n";
    context.exitCode = RunHeadless(*defaultRun, context);
  });

  // CLI11 takes its argument vector in reverse order.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  if (IsPlayCommandLine(app, args)) reversed.push_back("play");
  try {
    app.parse(std::move(reversed));
  } catch (const CLI::ParseError& e) {
    const int code = app.exit(e, out, err);
    return code == 0 ? 0 : 2;
  }
  return context.exitCode;
}

}  // namespace fh
