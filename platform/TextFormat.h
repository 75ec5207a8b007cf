#pragma once
// How numbers are written into labels: an int in plain decimal; a float in general format with
// up to 7 significant digits and no trailing zeros (100 -> "100", 97.5 -> "97.5"); two numbers
// joined by " / " (done, then target or maximum).
#include <string>

namespace fh {

std::string FormatInt(long long value);
std::string FormatFloat(float value);
std::string JoinSlash(const std::string& done, const std::string& total);

}  // namespace fh
