#pragma once
// The cloud SDK as the game uses it: an asynchronous check (and repair) of the SDK's
// dependencies, then the set-up of its default application.
#include <functional>
#include <string_view>

namespace fh {

enum class CloudDependencyStatus {
  Available,
  Missing,         // a component the SDK needs is not installed
  OutOfDate,       // installed, but older than the SDK needs
  Disabled,        // installed and switched off by the user or the system
  NoPermission,    // the application may not use it
  Other,
};

constexpr std::string_view ToString(CloudDependencyStatus s) {
  switch (s) {
    case CloudDependencyStatus::Available: return "Available";
    case CloudDependencyStatus::Missing: return "Missing";
    case CloudDependencyStatus::OutOfDate: return "OutOfDate";
    case CloudDependencyStatus::Disabled: return "Disabled";
    case CloudDependencyStatus::NoPermission: return "NoPermission";
    case CloudDependencyStatus::Other: return "Other";
  }
  return "Other";
}

class CloudSdk {
 public:
  virtual ~CloudSdk() = default;
  // Starts the check and returns at once. `continuation` runs exactly once, on a worker thread
  // of the SDK, when the check completes. It must touch nothing of the game but the SDK and the
  // debug log (fh::Log is thread-safe). The SDK outlives every continuation it runs.
  virtual void CheckAndFixDependencies(std::function<void(CloudDependencyStatus)> continuation) = 0;
  // Sets up the SDK's default application for the rest of the run. Callable from the worker
  // thread of a continuation.
  virtual void SetUpDefaultApp() = 0;
};

}  // namespace fh
