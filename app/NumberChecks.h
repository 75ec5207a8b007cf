#pragma once
// Command-line checks for numbers that CLI11's own range checks let through: NaN compares
// false with every bound, so `--dt nan` passes CLI::Range, and "inf" passes a lower bound.
// These refuse anything that is not a finite number in [min, max] (exit code 2, with a message).
#include <string>

namespace CLI {
class Validator;
}

namespace fh {

CLI::Validator FiniteRange(double min, double max);

// Why `input` is not a finite number in [min, max] ("'nan' is not a finite number"); empty when
// it is one. What FiniteRange checks, for values that come from elsewhere (a page's address).
std::string FiniteRangeProblem(const std::string& input, double min, double max);

}  // namespace fh
