/*
 * Checks that the dependency check calls back once, on a thread other than the caller's and with
 * the configured status, and that status names convert both ways. WaitForChecks is what makes the
 * results readable on the test thread.
 */
#include "backends/LocalCloudSdk.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace fh {
namespace {

TEST(LocalCloudSdk, CompletesOnAWorkerThreadWithTheConfiguredStatus) {
  for (CloudDependencyStatus configured : {CloudDependencyStatus::Available, CloudDependencyStatus::OutOfDate}) {
    LocalCloudSdk sdk(configured, std::chrono::milliseconds(20));
    std::atomic<int> calls{0};
    std::thread::id ranOn;
    // Differs from both configured values, so a callback that never wrote it would be noticed.
    CloudDependencyStatus seen = CloudDependencyStatus::Other;
    sdk.CheckAndFixDependencies([&](CloudDependencyStatus s) {
      seen = s;
      ranOn = std::this_thread::get_id();
      ++calls;
    });
    // The callback writes to this loop's locals by reference, so it must have finished before they
    // are read or go out of scope.
    sdk.WaitForChecks();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, configured);
    EXPECT_NE(ranOn, std::this_thread::get_id());
  }
}

TEST(LocalCloudSdk, NamesRoundTrip) {
  for (auto s : {CloudDependencyStatus::Available, CloudDependencyStatus::Missing, CloudDependencyStatus::OutOfDate,
                 CloudDependencyStatus::Disabled, CloudDependencyStatus::NoPermission, CloudDependencyStatus::Other})
    EXPECT_EQ(CloudDependencyStatusNamed(ToString(s)), s);
  // Unknown text gives no status at all; it is not folded into Other.
  EXPECT_EQ(CloudDependencyStatusNamed("missing"), std::nullopt);
  EXPECT_EQ(CloudDependencyStatusNamed(""), std::nullopt);
}

}  // namespace
}  // namespace fh
