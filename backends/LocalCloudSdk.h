#pragma once
// The cloud SDK, run locally: the dependency check completes on a worker thread of its own with
// the status the run's settings choose (Available unless told otherwise), after an optional
// delay. SetUpDefaultApp only marks the SDK as set up. Nothing here touches the game.
//
// The destructor waits for every check still running, so a continuation never outlives the SDK.
#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/CloudSdk.h"

namespace fh {

class LocalCloudSdk : public CloudSdk {
 public:
  explicit LocalCloudSdk(CloudDependencyStatus status = CloudDependencyStatus::Available,
                         std::chrono::milliseconds delay = std::chrono::milliseconds(0));
  ~LocalCloudSdk() override;
  LocalCloudSdk(const LocalCloudSdk&) = delete;
  LocalCloudSdk& operator=(const LocalCloudSdk&) = delete;

  void CheckAndFixDependencies(std::function<void(CloudDependencyStatus)> continuation) override;
  void SetUpDefaultApp() override { defaultAppReady_ = true; }

  bool DefaultAppReady() const { return defaultAppReady_; }
  // Blocks until every check started so far has run its continuation (tests, shutdown).
  void WaitForChecks();

 private:
  CloudDependencyStatus status_;
  std::chrono::milliseconds delay_;
  std::atomic<bool> defaultAppReady_{false};
  std::mutex mutex_;
  std::vector<std::thread> workers_;
};

// Every status, in declaration order (ToString names each).
inline constexpr CloudDependencyStatus kCloudDependencyStatuses[] = {
    CloudDependencyStatus::Available, CloudDependencyStatus::Missing,      CloudDependencyStatus::OutOfDate,
    CloudDependencyStatus::Disabled,  CloudDependencyStatus::NoPermission, CloudDependencyStatus::Other};

// The status named `name` ("Available", "Missing", ... as ToString writes them); nothing when
// no status has that name.
std::optional<CloudDependencyStatus> CloudDependencyStatusNamed(std::string_view name);

}  // namespace fh
