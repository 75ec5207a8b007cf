#pragma once
// The web page's opener for the main menu's two store links: a new browser tab (window.open),
// with no way back to the game's page from it. Any address other than the two configured links is
// refused with a log line. A tab the browser will not open (a pop-up blocker) makes Open false,
// and the menu shows the address instead.
#include <string_view>

#include "platform/UrlOpener.h"

namespace fh {

class BrowserUrlOpener : public UrlOpener {
 public:
  explicit BrowserUrlOpener(const StoreLinks& links) : links_(links) {}

  bool Open(std::string_view address) override;

 private:
  StoreLinks links_;
};

}  // namespace fh
