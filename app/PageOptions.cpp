#include "app/PageOptions.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace fh {

namespace {
constexpr std::array<std::string_view, 2> kLookOptions = {"--render-scale", "--shadows"};
}  // namespace

std::vector<std::string> LookOptionsOnly(const std::vector<std::string>& args, std::ostream& log) {
  std::vector<std::string> kept;
  // The page hands them over as pairs: "--name", "value".
  for (std::size_t i = 0; i < args.size(); i += 2) {
    const std::string& name = args[i];
    const bool hasValue = i + 1 < args.size();
    if (hasValue && std::find(kLookOptions.begin(), kLookOptions.end(), name) != kLookOptions.end()) {
      kept.push_back(name);
      kept.push_back(args[i + 1]);
    } else {
      log << "fernhollow: the page's address asks for '" << name
          << "', which only the look options (--render-scale, --shadows) may set from an address; left out\n";
    }
  }
  return kept;
}

}  // namespace fh
