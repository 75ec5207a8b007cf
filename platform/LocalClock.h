#pragma once
// The device's local clock: the local date and time (the system clock shifted by the time zone's
// current offset) as a count of ticks of 100 ns since 00:00 of 1 January of year 1, local time.
// 1 s = 10'000'000 ticks; a day = 864'000'000'000 ticks.
//
// A run may set a LocalClock service (engine.Services().Set<fh::LocalClock>(&clock)); with none
// set, behaviours read the system clock (LocalNow). Tests and scripts use ManualLocalClock.
#include <cstdint>
#include <optional>
#include <string_view>

namespace fh {

class ServiceRegistry;

inline constexpr std::uint64_t kTicksPerSecond = 10'000'000ULL;
inline constexpr std::uint64_t kTicksPerDay = 86'400ULL * kTicksPerSecond;

class LocalClock {
 public:
  virtual ~LocalClock() = default;
  virtual std::uint64_t NowTicks() const = 0;
};

// The system clock plus the local time zone's offset at the moment read.
class SystemLocalClock final : public LocalClock {
 public:
  std::uint64_t NowTicks() const override;
};

// A clock that stands still until it is set or advanced.
class ManualLocalClock final : public LocalClock {
 public:
  explicit ManualLocalClock(std::uint64_t ticks = 0) : ticks_(ticks) {}
  std::uint64_t NowTicks() const override { return ticks_; }
  void Set(std::uint64_t ticks) { ticks_ = ticks; }
  // Moves the clock by a number of seconds; a negative amount sets it back (not before year 1).
  void AdvanceSeconds(double seconds);

 private:
  std::uint64_t ticks_;
};

// The local time of a civil date and time of day, in ticks. Years 1 to 9999; a field out of range
// (month 13, hour 24, 30 February, ...) gives nullopt.
std::optional<std::uint64_t> LocalTicks(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
// "YYYY-MM-DD" or "YYYY-MM-DD HH:MM[:SS]" (a 'T' may stand for the blank), for scripts;
// nullopt for anything else.
std::optional<std::uint64_t> ParseLocalTime(std::string_view text);

// The local date of a moment: whole days since 1 January of year 1 (that day is 0).
inline std::uint32_t LocalDayNumber(std::uint64_t ticks) { return static_cast<std::uint32_t>(ticks / kTicksPerDay); }

// The run's local clock service, or the system's when the run has none.
const LocalClock& LocalClockOf(const ServiceRegistry& services);
inline std::uint64_t LocalNow(const ServiceRegistry& services) { return LocalClockOf(services).NowTicks(); }

}  // namespace fh
