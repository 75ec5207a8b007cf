/*
 * Turns numbers into label text, with zero, NaN and the infinities spelled out before general
 * formatting.
 */
#include "platform/TextFormat.h"

#include <cmath>
#include <cstdio>

namespace fh {

std::string FormatInt(long long value) { return std::to_string(value); }

std::string FormatFloat(float value) {
  if (value == 0.0f) return "0";  // also folds -0 into "0"
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buf[32];
  // From ten million up the text switches to an exponent: 12345678 gives 1.234568e+07.
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(value));
  return buf;
}

std::string JoinSlash(const std::string& done, const std::string& total) { return done + " / " + total; }

}  // namespace fh
