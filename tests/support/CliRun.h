#pragma once
// Runs the fernhollow command line in-process and keeps what it printed.
#include <sstream>
#include <string>
#include <vector>

#include "app/Cli.h"

namespace fh::test {

struct CliResult {
  int code;
  std::string out;
  std::string err;
};

inline CliResult Cli(std::vector<std::string> args) {
  std::ostringstream out, err;
  const int code = RunCli(args, out, err);
  return {code, out.str(), err.str()};
}

}  // namespace fh::test
