/*
 * Adds --shadows to a command. The choice lands in the caller's string, which must therefore still
 * exist when the command line is parsed.
 */
#include "app/ShadowsOption.h"

#include <CLI/CLI.hpp>

namespace fh {

void AddShadowsOption(CLI::App& cmd, std::string& shadows) {
  cmd.add_option("--shadows", shadows,
                 "on: shadow maps, anti-aliasing and the full grass at MED and HIGH even on a software renderer "
                 "(which leaves them out: auto)")
      ->check(CLI::IsMember({"auto", "on"}))
      ->envname("FERNHOLLOW_SHADOWS");
}

}  // namespace fh
