/*
 * Reports a preset dependency status through a continuation. With threads, each check gets its own
 * worker, kept in workers_ until WaitForChecks joins it; without them, the continuation runs
 * before CheckAndFixDependencies returns.
 */
#include "backends/LocalCloudSdk.h"

namespace fh {

LocalCloudSdk::LocalCloudSdk(CloudDependencyStatus status, std::chrono::milliseconds delay)
    : status_(status), delay_(delay) {}

LocalCloudSdk::~LocalCloudSdk() { WaitForChecks(); }

void LocalCloudSdk::CheckAndFixDependencies(std::function<void(CloudDependencyStatus)> continuation) {
#if defined(FH_NO_THREADS)
  // A build without threads (the web page) completes the check at once, without the delay.
  (void)delay_;
  if (continuation) continuation(status_);
#else
  std::lock_guard lock(mutex_);
  workers_.emplace_back([this, continuation = std::move(continuation)] {
    if (delay_.count() > 0) std::this_thread::sleep_for(delay_);
    if (continuation) continuation(status_);
  });
#endif
}

void LocalCloudSdk::WaitForChecks() {
  std::vector<std::thread> workers;
  {
    // The lock covers only the swap. Joining while holding it would deadlock with a continuation
    // that starts another check.
    std::lock_guard lock(mutex_);
    workers.swap(workers_);
  }
  for (std::thread& w : workers)
    if (w.joinable()) w.join();
}

std::optional<CloudDependencyStatus> CloudDependencyStatusNamed(std::string_view name) {
  for (CloudDependencyStatus s : kCloudDependencyStatuses)
    if (ToString(s) == name) return s;
  return std::nullopt;
}

}  // namespace fh
