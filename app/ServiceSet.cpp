/*
 * Builds the outside services of a run from its options and gives the engine plain pointers to
 * them. The constructor picks the variants: a registered maker comes first for the HTTP client
 * and, in a window, for the link opener; without one the build's own choice is used. A maker
 * therefore has to be registered before the set is built, and Wire comes after that.
 */
#include "app/ServiceSet.h"

#include <string>

#include "app/AppIdentity.h"
#if !defined(FH_NO_CURL)
#include "backends/CurlHttpClient.h"
#endif
#if !defined(__EMSCRIPTEN__)
#include "backends/SystemUrlOpener.h"
#endif
#include "platform/Log.h"
#include "platform/Engine.h"

namespace fh {
namespace {

LocalAdvertising::Settings AdSettings(const ServiceOptions& o, bool window) {
  LocalAdvertising::Settings s;
  s.available = o.adsAvailable;
  // Any outcome other than closed counts as watched.
  s.headlessOutcome = o.adsOutcome == "closed" ? LocalAdvertising::Outcome::Closed : LocalAdvertising::Outcome::Watched;
  s.videoSeconds = o.adsVideoSeconds;
  s.interactive = window;
  return s;
}

// A static inside a function is set up on the first call, so a front end can register its maker
// even from a static initialiser, whatever order those run in.
HttpClientMaker& RegisteredHttpClientMaker() {
  static HttpClientMaker maker = nullptr;
  return maker;
}

UrlOpenerMaker& RegisteredUrlOpenerMaker() {
  static UrlOpenerMaker maker = nullptr;
  return maker;
}

std::unique_ptr<HttpClient> MakeHttpClient(const std::string& userAgent) {
  if (HttpClientMaker maker = RegisteredHttpClientMaker()) return maker(userAgent);
#if defined(FH_NO_CURL)
  // The null returned here goes into the registry through Wire, so users of the client must allow
  // for having none.
  Log("This build has no HTTP client of its own and its front end gave none; remote documents stay unread");
  return nullptr;
#else
  return std::make_unique<CurlHttpClient>(userAgent);
#endif
}

// Headless runs have nobody to show a browser to: the link is logged instead.
class LoggedUrlOpener : public UrlOpener {
 public:
  // Reports success, so the caller carries on as if the page had opened.
  bool Open(std::string_view address) override {
    Log("Store link (no window, not opened): " + std::string(address));
    return true;
  }
};

}  // namespace

void SetHttpClientMaker(HttpClientMaker maker) { RegisteredHttpClientMaker() = maker; }
void SetUrlOpenerMaker(UrlOpenerMaker maker) { RegisteredUrlOpenerMaker() = maker; }

ServiceSet::ServiceSet(const ServiceOptions& options, const std::filesystem::path& savePath, bool window)
    : identity_{std::string(kAppIdentifier), std::string(AppVersion())},
      adSwitch_{options.adSwitchUrl},
      http_(MakeHttpClient("fernhollow/" + std::string(AppVersion()))),
      advertising_(AdSettings(options, window)),
      analytics_(savePath.parent_path() / std::string(JsonlAnalytics::kFileName)),
      // The option is checked against these names when it is parsed.
      cloud_(CloudDependencyStatusNamed(options.cloudStatus).value_or(CloudDependencyStatus::Other)),
      links_{options.storePublisher, std::string(kAppIdentifier), options.moreAppsUrl, options.rateUsUrl} {
  // links_ is complete by now, since all members are built before this body runs.
  if (window && RegisteredUrlOpenerMaker()) {
    opener_ = RegisteredUrlOpenerMaker()(links_);
  } else if (window) {
#if defined(__EMSCRIPTEN__)
    // A page has no system opener: without its own the addresses are logged.
    opener_ = std::make_unique<LoggedUrlOpener>();
#else
    opener_ = std::make_unique<SystemUrlOpener>(links_);
#endif
  } else {
    opener_ = std::make_unique<LoggedUrlOpener>();
  }
}

void ServiceSet::Wire(Engine& engine) {
  ServiceRegistry& r = engine.Services();
  r.Set<HttpClient>(http_.get());
  r.Set<JsonReader>(&json_);
  r.Set<AdvertisingService>(&advertising_);
  r.Set<LocalAdvertising>(&advertising_);
  r.Set<AnalyticsService>(&analytics_);
  r.Set<CloudSdk>(&cloud_);
  r.Set<AppIdentity>(&identity_);
  r.Set<AdSwitchSetting>(&adSwitch_);
  r.Set<StoreLinks>(&links_);
  r.Set<UrlOpener>(opener_.get());
  // The results are dropped: these calls are made so that the engine has both polling systems.
  engine.System<HttpPolling>();
  engine.System<LocalAdvertisingPolling>();
}

}  // namespace fh
