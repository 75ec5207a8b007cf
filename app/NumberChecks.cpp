/*
 * Builds a CLI11 validator that parses the option text itself and answers with an error text, or
 * an empty one to accept.
 */
#include "app/NumberChecks.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdlib>

namespace fh {

CLI::Validator FiniteRange(double min, double max) {
  std::ostringstream range;
  range << "FINITE in [" << min << " - " << max << "]";
  return CLI::Validator(
      [min, max](std::string& input) -> std::string {
        char* end = nullptr;
        const double value = std::strtod(input.c_str(), &end);
        // strtod stops at the first character it can't use, so for "0.5x" end points at the x;
        // "nan" is read to its end and fails isfinite.
        if (input.empty() || end != input.c_str() + input.size() || !std::isfinite(value))
          return "'" + input + "' is not a finite number";
        if (value < min || value > max) {
          std::ostringstream out;
          out << "'" << input << "' is not in [" << min << " - " << max << "]";
          return out.str();
        }
        return {};
      },
      range.str(), "FINITE_RANGE");
}

}  // namespace fh
