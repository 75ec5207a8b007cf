/*
 * Converts between clock readings, civil dates, text and one scale of 100 ns ticks counted from
 * year 1. The system clock and LocalTicks both shift days or ticks counted from 1970 by the same
 * constant, so their results compare directly. ParseLocalTime splits the text into fields and
 * leaves the range checks to LocalTicks.
 */
#include "platform/LocalClock.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "platform/ServiceRegistry.h"

namespace fh {

namespace {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

// Days from 1 January of year 1 to 1 January 1970 (the system clock's epoch).
constexpr std::int64_t kDaysYear1To1970 =
    -std::chrono::sys_days{std::chrono::year{1} / std::chrono::January / 1}.time_since_epoch().count();

// 719162 days times the ticks of a day.
constexpr std::uint64_t kUnixEpochTicks = static_cast<std::uint64_t>(kDaysYear1To1970) * kTicksPerDay;

// Takes exactly `digits` digits off the front of `text`; on failure neither `text` nor `out`
// changes.
bool ReadNumber(std::string_view& text, int digits, int& out) {
  if (text.size() < static_cast<std::size_t>(digits)) return false;
  int value = 0;
  for (int i = 0; i < digits; ++i) {
    const char c = text[static_cast<std::size_t>(i)];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  out = value;
  text.remove_prefix(static_cast<std::size_t>(digits));
  return true;
}

// A mismatch consumes nothing, so the caller can try another character at the same place.
bool ReadChar(std::string_view& text, char c) {
  if (text.empty() || text.front() != c) return false;
  text.remove_prefix(1);
  return true;
}

}  // namespace

std::uint64_t SystemLocalClock::NowTicks() const {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  long offsetSeconds = 0;
  // If the conversion fails the offset stays 0 and the result is UTC.
  if (localtime_r(&seconds, &local)) offsetSeconds = local.tm_gmtoff;
  const auto sinceEpoch = std::chrono::duration_cast<Ticks>(now.time_since_epoch()).count();
  // The offset is added while signed, since it is negative west of Greenwich: -18000 s takes off
  // 180'000'000'000 ticks.
  return kUnixEpochTicks + static_cast<std::uint64_t>(sinceEpoch + static_cast<std::int64_t>(offsetSeconds) * 10'000'000LL);
}

void ManualLocalClock::AdvanceSeconds(double seconds) {
  const double delta = std::round(seconds * static_cast<double>(kTicksPerSecond));
  if (delta >= 0) {
    ticks_ += static_cast<std::uint64_t>(delta);
  } else {
    const auto back = static_cast<std::uint64_t>(-delta);
    // The ticks are unsigned, so a step back past zero stops at 0 instead of wrapping to a huge
    // time.
    ticks_ = back > ticks_ ? 0 : ticks_ - back;
  }
}

std::optional<std::uint64_t> LocalTicks(int year, int month, int day, int hour, int minute, int second) {
  using namespace std::chrono;
  if (year < 1 || year > 9999 || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
    return std::nullopt;
  const year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                            std::chrono::day{static_cast<unsigned>(day)}};
  // Catches days the month lacks, leap years included: 29 February passes in 2024 and fails in
  // 2023.
  if (!date.ok()) return std::nullopt;
  // Days before 1970 count negative, and the constant brings them to zero or above: 1 January of
  // year 1 gives -719162 + 719162 = 0.
  const std::int64_t days = sys_days{date}.time_since_epoch().count() + kDaysYear1To1970;
  return static_cast<std::uint64_t>(days) * kTicksPerDay +
         static_cast<std::uint64_t>((hour * 60 + minute) * 60 + second) * kTicksPerSecond;
}

std::optional<std::uint64_t> ParseLocalTime(std::string_view text) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!ReadNumber(text, 4, year) || !ReadChar(text, '-') || !ReadNumber(text, 2, month) || !ReadChar(text, '-') ||
      !ReadNumber(text, 2, day))
    return std::nullopt;
  if (!text.empty()) {
    if (!ReadChar(text, ' ') && !ReadChar(text, 'T')) return std::nullopt;
    if (!ReadNumber(text, 2, hour) || !ReadChar(text, ':') || !ReadNumber(text, 2, minute)) return std::nullopt;
    // Seconds may be left out and then stay 0, but once anything follows the minutes it must be a
    // colon and two digits.
    if (!text.empty() && (!ReadChar(text, ':') || !ReadNumber(text, 2, second))) return std::nullopt;
    if (!text.empty()) return std::nullopt;
  }
  return LocalTicks(year, month, day, hour, minute, second);
}

const LocalClock& LocalClockOf(const ServiceRegistry& services) {
  // Static because the function returns a reference to it, which must outlive the call.
  static const SystemLocalClock system;
  if (const LocalClock* clock = services.Get<LocalClock>()) return *clock;
  return system;
}

}  // namespace fh
