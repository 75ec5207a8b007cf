#include "services/JsonParsing.h"

#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <system_error>

#include "platform/Advertising.h"
#include "platform/AppIdentity.h"
#include "platform/Engine.h"
#include "platform/HttpClient.h"
#include "platform/JsonReader.h"
#include "platform/Log.h"
#include "progress/SceneIndices.h"
#include "services/AdSwitchDocument.h"

namespace fh {
namespace {

// The menu scene: the only scene in which a fetch that turns ads on initialises the service.
constexpr int kAdsInitSceneIndex = kMenuSceneIndex;

// Reads the body on a worker thread, so a large document costs no frame its time. The worker
// holds the request (whose body no longer changes once it has completed) and the reader, a
// service that outlives the engine's behaviours: the future's end waits for the worker, and the
// engine, with this sequence, goes before the services. Without a thread to spare, it reads here;
// a build without threads (the web page, where std::async would wait for ever) always does.
std::future<AdSwitchReading> ReadApart(const JsonReader& reader, std::shared_ptr<HttpRequest> request,
                                       std::string identifier) {
  auto read = [&reader, request = std::move(request), identifier = std::move(identifier)] {
    return ReadAdSwitchDocument(reader, request->Body(), identifier);
  };
#if defined(FH_NO_THREADS)
  std::promise<AdSwitchReading> now;
  now.set_value(read());
  return now.get_future();
#else
  try {
    return std::async(std::launch::async, read);
  } catch (const std::system_error& e) {
    Log(std::string("JsonParsing: no thread to read the document apart (") + e.what() + "); it is read on this frame");
    std::promise<AdSwitchReading> now;
    now.set_value(read());
    return now.get_future();
  }
#endif
}

}  // namespace

JsonParsing* JsonParsing::instance = nullptr;

void JsonParsing::Describe(ClassInfo<JsonParsing>& c) {
  FH_HANDLERS(c, JsonParsing, LoadAds);
  FH_FIELDS(c, JsonParsing, ShowAds, getDataUrl);
}

JsonParsing* JsonParsing::Instance(Engine& engine) {
  if (instance && &instance->GetEngine() == &engine && !instance->IsDestroyed()) return instance;
  instance = engine.FindObjectOfType<JsonParsing>();
  return instance;
}

void JsonParsing::LoadAds() { StartSequence(RequestWebService()); }

void JsonParsing::Created() { Object().SurviveSceneLoads(); }

void JsonParsing::FirstRun() {
  StartSequence(RequestWebService());
  Log(std::string("JSON Parsing") + (ShowAds ? "True" : "False"));
}

void JsonParsing::Destroyed() {
  if (instance == this) instance = nullptr;
}

Sequence JsonParsing::RequestWebService() {
  Engine& engine = GetEngine();
  HttpClient* http = engine.Services().Get<HttpClient>();
  const JsonReader* reader = engine.Services().Get<JsonReader>();
  const AppIdentity* app = engine.Services().Get<AppIdentity>();
  if (!http || !reader || !app) {
    Log("JsonParsing: this run has no HTTP client, JSON reader or application identity; the ad switch is not fetched");
    co_return;
  }

  // Step 6 (release) is the end of this scope: the handle goes when the sequence ends, on every
  // path, and also when the sequence is stopped while it waits.
  std::shared_ptr<HttpRequest> request = http->Get(getDataUrl);
  // A named awaiter, not a temporary: g++ 12 destroys a temporary awaiter of a co_await twice,
  // which double-frees a predicate that owns anything.
  WaitUntil completed{[&request] { return request->Result() != HttpResult::InProgress; }};
  co_await completed;

  if (request->Result() == HttpResult::ConnectionError || request->Result() == HttpResult::ProtocolError) {
    Log("---------------- ERROR ----------------");
    Log(request->Error());
    co_return;
  }

  std::future<AdSwitchReading> reading = ReadApart(*reader, request, app->identifier);
  WaitUntil read{[&reading] { return reading.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }};
  co_await read;
  const AdSwitchReading jsonData = reading.get();

  Log(jsonData.text);
  if (!jsonData.parsed) {
    Log("---------------- NO DATA ----------------");
    co_return;
  }

  Log("---------------- JSON DATA ----------------");
  Log("jsonData.Count:" + std::to_string(jsonData.count));
  const std::optional<std::string>& v = jsonData.value;
  Log("Bundle Code is " + v.value_or(std::string()));
  if (!AdsOnFor(jsonData, app->version)) {
    ShowAds = false;
    Log(v.value_or(std::string()));
    Log("False");
  } else {
    ShowAds = true;
    Log("True");
    if (engine.ActiveSceneIndex() == kAdsInitSceneIndex) {
      if (AdvertisingService* ads = engine.Services().Get<AdvertisingService>()) ads->Initialize();
    }
  }
}

std::string ConfiguredAdSwitchUrl(Engine& engine) {
  const AdSwitchSetting* setting = engine.Services().Get<AdSwitchSetting>();
  return setting ? setting->url : std::string();
}

}  // namespace fh
