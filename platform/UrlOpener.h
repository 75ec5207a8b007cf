#pragma once
// Opening an app-store address with the system, as a service (engine.Services().Get<...>()).
//
// The game opens exactly two addresses, the main menu's store links, built from the run's
// StoreLinks settings (also a service). The system's opener and the web page's are made from the
// same settings and refuse every other address (StoreLinks::IsLink), so nothing else reaches them.
#include <string>
#include <string_view>
#include <vector>

namespace fh {

// The settings of the two store links. The two address beginnings are settings too: the app
// store's own scheme on a phone, web pages of the store on a desktop, where no app store
// answers "market://".
struct StoreLinks {
  std::string publisher;   // the publisher's name in the app store
  std::string identifier;  // this application's identifier (AppIdentity::identifier)
  std::string moreAppsBase = "market://search?q=pub:";
  std::string rateUsBase = "market://details?id=";

  // moreAppsBase + the publisher, URL-encoded: the publisher's page (More apps).
  std::string MoreAppsAddress() const { return moreAppsBase + UrlEncoded(publisher); }
  // rateUsBase + the identifier, URL-encoded: this application's page (Rate us).
  std::string RateUsAddress() const { return rateUsBase + UrlEncoded(identifier); }
  // Whether `address` is one of the two: an opener opens nothing else.
  bool IsLink(std::string_view address) const { return address == MoreAppsAddress() || address == RateUsAddress(); }

  // `text` with every byte but A-Z a-z 0-9 - _ . ~ written as %XX (a blank too, as %20).
  static std::string UrlEncoded(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : text) {
      const auto c = static_cast<unsigned char>(ch);
      const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                         c == '_' || c == '.' || c == '~';
      if (plain) {
        out += ch;
      } else {
        out += '%';
        out += kHex[c >> 4];
        out += kHex[c & 0x0F];
      }
    }
    return out;
  }
};

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // Hands the address to the system and returns at once; false (with a log line) when the
  // address was refused or the system could not be asked.
  virtual bool Open(std::string_view address) = 0;
  // How many addresses handed over have failed since (the system's opener found no browser);
  // it may grow a moment after Open returned. The menu tells the player.
  virtual int FailedOpens() const { return 0; }
};

// A test double: keeps every address it was asked to open.
class RecordingUrlOpener : public UrlOpener {
 public:
  bool Open(std::string_view address) override {
    opened.emplace_back(address);
    return !refuse;
  }
  int FailedOpens() const override { return failedLater; }
  std::vector<std::string> opened;
  bool refuse = false;  // Open answers false (the system could not be asked)
  int failedLater = 0;  // set by a test: opens that failed after being handed over
};

}  // namespace fh
