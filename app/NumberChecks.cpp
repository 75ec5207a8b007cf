/*
 * Checks a number's text before it is converted, giving one test to both the CLI11 validator and
 * direct callers.
 */
#include "app/NumberChecks.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdlib>

namespace fh {

std::string FiniteRangeProblem(const std::string& input, double min, double max) {
  char* end = nullptr;
  const double value = std::strtod(input.c_str(), &end);
  // The whole text must be used up: "12x" stops at the x and is refused, as is "1e999", which
  // overflows to infinity.
  if (input.empty() || end != input.c_str() + input.size() || !std::isfinite(value))
    return "'" + input + "' is not a finite number";
  if (value < min || value > max) {
    std::ostringstream out;
    out << "'" << input << "' is not in [" << min << " - " << max << "]";
    return out.str();
  }
  return {};
}

CLI::Validator FiniteRange(double min, double max) {
  std::ostringstream range;
  range << "FINITE in [" << min << " - " << max << "]";
  // CLI11 takes an empty string as a pass.
  return CLI::Validator([min, max](std::string& input) { return FiniteRangeProblem(input, min, max); }, range.str(),
                        "FINITE_RANGE");
}

}  // namespace fh
