#pragma once
// The system's opener for the main menu's two store links: runs `xdg-open ADDRESS` with the
// address as one argument of its own (posix_spawnp, no shell, nothing is re-parsed), and does
// not wait for it: a helper thread reaps it, and an opener that ends with a failure (no browser
// to start) is counted in FailedOpens. Any address other than the two configured links is
// refused with a log line.
#include <atomic>
#include <memory>
#include <string>
#include <string_view>

#include "platform/UrlOpener.h"

namespace fh {

class SystemUrlOpener : public UrlOpener {
 public:
  // Only links.MoreAppsAddress() and links.RateUsAddress() will be opened. `program` is the
  // opener looked up on PATH.
  explicit SystemUrlOpener(const StoreLinks& links, std::string program = "xdg-open");

  bool Open(std::string_view address) override;
  int FailedOpens() const override { return failed_->load(); }

 private:
  StoreLinks links_;
  std::string program_;
  // Shared with the reaping threads, which may outlive the opener.
  std::shared_ptr<std::atomic<int>> failed_ = std::make_shared<std::atomic<int>>(0);
};

}  // namespace fh
