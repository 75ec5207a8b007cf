// The local clock: tick arithmetic of civil dates, the script form, the settable clock and the
// system clock behind the service registry.
#include "platform/LocalClock.h"

#include <gtest/gtest.h>

#include <ctime>

#include "platform/ServiceRegistry.h"

namespace fh {
namespace {

TEST(LocalClock, CivilDatesInTicksSinceYearOne) {
  EXPECT_EQ(LocalTicks(1, 1, 1), 0u);
  EXPECT_EQ(LocalTicks(1970, 1, 1), 621'355'968'000'000'000u);
  EXPECT_EQ(*LocalTicks(2024, 3, 1) - *LocalTicks(2024, 2, 28), 2 * kTicksPerDay);  // leap year
  EXPECT_EQ(*LocalTicks(2024, 5, 1, 12, 30, 15) - *LocalTicks(2024, 5, 1), (12 * 3600 + 30 * 60 + 15) * kTicksPerSecond);
  EXPECT_EQ(LocalDayNumber(*LocalTicks(2024, 5, 1, 23, 59, 59)) + 1, LocalDayNumber(*LocalTicks(2024, 5, 2)));
  EXPECT_FALSE(LocalTicks(2023, 2, 29));
  EXPECT_FALSE(LocalTicks(2024, 13, 1));
  EXPECT_FALSE(LocalTicks(2024, 1, 1, 24));
  EXPECT_FALSE(LocalTicks(0, 1, 1));
}

TEST(LocalClock, ParsesTheScriptForm) {
  EXPECT_EQ(ParseLocalTime("2024-05-01"), LocalTicks(2024, 5, 1));
  EXPECT_EQ(ParseLocalTime("2024-05-01 07:08"), LocalTicks(2024, 5, 1, 7, 8));
  EXPECT_EQ(ParseLocalTime("2024-05-01T07:08:09"), LocalTicks(2024, 5, 1, 7, 8, 9));
  for (const char* bad : {"", "2024-5-01", "2024-05-01 7:08", "2024-05-01 07:08:09Z", "tomorrow", "2024-02-30"})
    EXPECT_FALSE(ParseLocalTime(bad)) << bad;
}

TEST(LocalClock, ManualClockMovesOnlyWhenTold) {
  ManualLocalClock clock{*LocalTicks(2024, 5, 1)};
  clock.AdvanceSeconds(1.5);
  EXPECT_EQ(clock.NowTicks(), *LocalTicks(2024, 5, 1) + 15'000'000u);
  clock.AdvanceSeconds(-1.5);
  EXPECT_EQ(clock.NowTicks(), *LocalTicks(2024, 5, 1));
  ManualLocalClock early{5};
  early.AdvanceSeconds(-1.0);
  EXPECT_EQ(early.NowTicks(), 0u);
}

TEST(LocalClock, RegistryServesTheSetClockElseTheSystemOne) {
  ServiceRegistry services;
  // The system clock: UTC now within a day of the local reading (time zones span -12..+14 h).
  const std::uint64_t utc = *LocalTicks(1970, 1, 1) + static_cast<std::uint64_t>(std::time(nullptr)) * kTicksPerSecond;
  const std::uint64_t local = LocalNow(services);
  EXPECT_LT(local > utc ? local - utc : utc - local, 15 * 3600 * kTicksPerSecond);

  ManualLocalClock manual{42};
  services.Set<LocalClock>(&manual);
  EXPECT_EQ(LocalNow(services), 42u);
}

}  // namespace
}  // namespace fh
