#include "app/PageOptions.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "app/NumberChecks.h"
#include "app/PlayCommand.h"

namespace fh {

namespace {
constexpr std::array<std::string_view, 2> kLookOptions = {"--render-scale", "--shadows"};

// Why the page's value of a look option cannot be taken; empty when it can. A number must be a
// finite one in the option's range: "nan" compares false with every bound, so it would
// otherwise slip past a range check further on.
std::string ValueProblem(const std::string& name, const std::string& value) {
  if (name == "--render-scale") return FiniteRangeProblem(value, kRenderScaleOptionMin, kRenderScaleOptionMax);
  return {};
}
}  // namespace

std::vector<std::string> LookOptionsOnly(const std::vector<std::string>& args, std::ostream& log) {
  std::vector<std::string> kept;
  // The page hands them over as pairs: "--name", "value".
  for (std::size_t i = 0; i < args.size(); i += 2) {
    const std::string& name = args[i];
    const bool hasValue = i + 1 < args.size();
    if (!hasValue || std::find(kLookOptions.begin(), kLookOptions.end(), name) == kLookOptions.end()) {
      log << "fernhollow: the page's address asks for '" << name
          << "', which only the look options (--render-scale, --shadows) may set from an address; left out\n";
      continue;
    }
    if (const std::string problem = ValueProblem(name, args[i + 1]); !problem.empty()) {
      log << "fernhollow: the page's address asks for " << name << " " << problem << "; left out\n";
      continue;
    }
    kept.push_back(name);
    kept.push_back(args[i + 1]);
  }
  return kept;
}

}  // namespace fh
