#include "services/JsonParsing.h"

#include <memory>
#include <optional>

#include "platform/Advertising.h"
#include "platform/AppIdentity.h"
#include "platform/Engine.h"
#include "platform/HttpClient.h"
#include "platform/JsonReader.h"
#include "platform/Log.h"
#include "progress/SceneIndices.h"

namespace fh {
namespace {

// The menu scene: the only scene in which a fetch that turns ads on initialises the service.
constexpr int kAdsInitSceneIndex = kMenuSceneIndex;

// A document's text form is logged whole up to this many bytes; a longer one (a hostile or
// mistaken server can send megabytes) is cut at a character boundary with a note of the rest.
constexpr std::size_t kLoggedDocumentBytes = 4096;

std::string ForLog(std::string text) {
  if (text.size() <= kLoggedDocumentBytes) return text;
  std::size_t cut = kLoggedDocumentBytes;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  const std::size_t rest = text.size() - cut;
  text.resize(cut);
  return text + "... (" + std::to_string(rest) + " more bytes)";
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

  std::unique_ptr<JsonDocument> jsonData = reader->Parse(request->Body());
  Log(jsonData ? ForLog(jsonData->Text()) : std::string());
  if (!jsonData) {
    Log("---------------- NO DATA ----------------");
    co_return;
  }

  Log("---------------- JSON DATA ----------------");
  Log("jsonData.Count:" + std::to_string(jsonData->Count()));
  const std::optional<std::string> v = jsonData->MemberText(app->identifier);
  Log("Bundle Code is " + v.value_or(std::string()));
  if (!v || *v == app->version) {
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
