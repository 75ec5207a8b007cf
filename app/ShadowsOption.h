#pragma once
// `--shadows` (and FERNHOLLOW_SHADOWS), shared by the commands that draw: "auto" leaves shadow
// maps and anti-aliasing out on a software renderer, where they cost more than a frame can pay;
// "on" keeps them, for looking at MED and HIGH as a graphics card draws them.
#include <string>

namespace CLI {
class App;
}

namespace fh {

void AddShadowsOption(CLI::App& cmd, std::string& shadows);

}  // namespace fh
