#pragma once
// Opening an app-store address with the system, as a service (engine.Services().Get<...>()).
//
// The game opens exactly two addresses, the main menu's store links, built from the run's
// StoreLinks settings (also a service). The system opener is made from the same settings and
// refuses every other address, so nothing else can reach the system's opener.
#include <string>
#include <string_view>
#include <vector>

namespace fh {

// The settings of the two store links.
struct StoreLinks {
  std::string publisher;   // the publisher's name in the app store
  std::string identifier;  // this application's identifier (AppIdentity::identifier)

  // "market://search?q=pub:" + publisher: the publisher's page (More apps).
  std::string MoreAppsAddress() const { return "market://search?q=pub:" + publisher; }
  // "market://details?id=" + identifier: this application's page (Rate us).
  std::string RateUsAddress() const { return "market://details?id=" + identifier; }
};

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // Hands the address to the system and returns at once; false (with a log line) when the
  // address was refused or the system could not be asked. Nothing is reported to the player.
  virtual bool Open(std::string_view address) = 0;
};

// A test double: keeps every address it was asked to open.
class RecordingUrlOpener : public UrlOpener {
 public:
  bool Open(std::string_view address) override {
    opened.emplace_back(address);
    return true;
  }
  std::vector<std::string> opened;
};

}  // namespace fh
