#pragma once
// Settings of the outside services, shared by every command that runs the game. Each option
// may also come from the environment (the command line wins):
//
//   --ad-switch-url URL        FERNHOLLOW_AD_SWITCH_URL      the remote ad switch's document ("" none)
//   --ads-available 0|1        FERNHOLLOW_ADS_AVAILABLE      whether a rewarded video can be shown
//   --ads-outcome watched|closed  FERNHOLLOW_ADS_OUTCOME     how a headless video ends
//   --ads-video-seconds S      FERNHOLLOW_ADS_VIDEO_SECONDS  length of a rewarded video
//   --cloud-status NAME        FERNHOLLOW_CLOUD_STATUS       the cloud check's result (Available,
//                                                            Missing, OutOfDate, Disabled,
//                                                            NoPermission, Other)
//   --store-publisher NAME     FERNHOLLOW_STORE_PUBLISHER    the More apps link's publisher
//   --more-apps-url URL        FERNHOLLOW_MORE_APPS_URL      More apps: this + the publisher, URL-encoded
//   --rate-us-url URL          FERNHOLLOW_RATE_US_URL        Rate us: this + the identifier, URL-encoded
// A value that is not one of these (a number that is not finite included) is refused like any
// bad option (exit code 2, with a message).
#include <string>

namespace CLI {
class App;
}

namespace fh {

struct ServiceOptions {
  std::string adSwitchUrl;
  bool adsAvailable = true;
  std::string adsOutcome = "watched";
  float adsVideoSeconds = 5.0f;
  std::string cloudStatus = "Available";
  // The publisher's name in the app store (the main menu's More apps link).
  std::string storePublisher = "Fernhollow Games";
  // Where the two store links begin on a desktop: the store's web pages (a desktop has no app
  // store behind "market://").
  std::string moreAppsUrl = "https://play.google.com/store/search?c=apps&q=pub:";
  std::string rateUsUrl = "https://play.google.com/store/apps/details?id=";
};

void AddServiceOptions(CLI::App& command, ServiceOptions& options);

}  // namespace fh
