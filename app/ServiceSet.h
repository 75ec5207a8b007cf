#pragma once
// The outside services of one run, built from its options, owned here, and registered in the
// engine by Wire():
//   HttpClient          CurlHttpClient, or the front end's (SetHttpClientMaker; the web page's
//                       over the browser's fetch); polled by HttpPolling each frame
//   JsonReader          NlohmannJsonReader
//   AdvertisingService  LocalAdvertising (also under its own type, for the window's overlay;
//                       stepped by LocalAdvertisingPolling each frame)
//   AnalyticsService    JsonlAnalytics, analytics.jsonl beside the save file
//   CloudSdk            LocalCloudSdk
//   AppIdentity         the build's identifier and version
//   AdSwitchSetting     the ad switch's address (the boot scene copies it into JsonParsing)
//   StoreLinks, UrlOpener  the main menu's two store links; in the window the front end's opener
//                       (SetUrlOpenerMaker; the web page's opens a tab) or else the system's
//                       (SystemUrlOpener), headless a log line instead of a browser
//
// Lifetime: the set must outlive the engine it is wired into (the registry holds plain pointers,
// and the cloud check's worker threads are joined when the set goes).
#include <filesystem>
#include <memory>

#include "app/ServiceOptions.h"
#include "backends/JsonlAnalytics.h"
#include "backends/LocalAdvertising.h"
#include "backends/LocalCloudSdk.h"
#include "backends/NlohmannJsonReader.h"
#include "platform/AppIdentity.h"
#include "platform/HttpClient.h"
#include "platform/UrlOpener.h"
#include "services/JsonParsing.h"

namespace fh {

class Engine;

// A front end that brings its own HTTP client (the web page, which has no libcurl) registers how
// to make it before the first session; without one the run uses CurlHttpClient.
using HttpClientMaker = std::unique_ptr<HttpClient> (*)(const std::string& userAgent);
void SetHttpClientMaker(HttpClientMaker maker);
// Likewise a front end with an opener of its own for the store links (the web page's opens a
// browser tab) registers how to make it; window runs use it in place of the system's opener.
using UrlOpenerMaker = std::unique_ptr<UrlOpener> (*)(const StoreLinks& links);
void SetUrlOpenerMaker(UrlOpenerMaker maker);

class ServiceSet {
 public:
  // `window`: the rewarded video is an overlay the player ends (else the headless outcome).
  ServiceSet(const ServiceOptions& options, const std::filesystem::path& savePath, bool window);
  ServiceSet(const ServiceSet&) = delete;
  ServiceSet& operator=(const ServiceSet&) = delete;

  // Registers every service and installs the frame systems that poll them. Call before the
  // first scene starts, so the scene builders and the first behaviours find them.
  void Wire(Engine& engine);

  LocalAdvertising& Advertising() { return advertising_; }

 private:
  AppIdentity identity_;
  AdSwitchSetting adSwitch_;
  std::unique_ptr<HttpClient> http_;
  NlohmannJsonReader json_;
  LocalAdvertising advertising_;
  JsonlAnalytics analytics_;
  LocalCloudSdk cloud_;
  StoreLinks links_;
  std::unique_ptr<UrlOpener> opener_;
};

}  // namespace fh
