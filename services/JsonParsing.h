#pragma once
// The remote ad switch. At start (and on LoadAds) it fetches a small JSON document from
// getDataUrl whose members map application identifiers to the version for which ads stay off,
// and sets ShowAds from this application's entry: off when the entry names the running version
// or is absent, on when it names another version. A fetch that turns ads on while the menu
// (build index 0) is active also initialises the advertising service.
//
// It sits on the boot scene's "Services" object, which survives scene loads; the boot scene is
// loaded once, so there is never a twin. Every step writes debug log lines. Failures change
// nothing: a failed fetch leaves ShowAds as it was, and there is no retry.
//
// Services used (from the engine's registry; a run without one of the first three logs one line
// per fetch and fetches nothing): HttpClient, JsonReader, AppIdentity, AdvertisingService.
#include <string>

#include "platform/Behaviour.h"
#include "platform/Sequence.h"

namespace fh {

class Engine;

// The run's setting for getDataUrl (command line or environment), registered by app/. The boot
// scene copies it into its JsonParsing; "" means no address is set, and the fetch then fails as
// an unreachable address does.
struct AdSwitchSetting {
  std::string url;
};

class JsonParsing : public Behaviour {
  FH_BEHAVIOUR(JsonParsing)
 public:
  static void Describe(ClassInfo<JsonParsing>& c);

  // Result of the last fetch that reached a decision; before that, what the scene set.
  bool ShowAds = false;
  // The remembered instance (see Instance); cleared when that behaviour is destroyed.
  static JsonParsing* instance;
  // Address of the remote document (scene configuration).
  std::string getDataUrl;

  // The remembered instance if it still exists in `engine`; otherwise the one JsonParsing on an
  // active object, which is then remembered; nullptr when there is none.
  static JsonParsing* Instance(Engine& engine);

  // Starts one more fetch. Overlapping fetches each apply their own result when they complete.
  void LoadAds();

 protected:
  void Created() override;
  void FirstRun() override;
  void Destroyed() override;

 private:
  // One fetch: send, wait for completion (no time limit of the game's own; the HTTP client has
  // its own), read the body on a worker thread while frames go on, decide, release.
  Sequence RequestWebService();
};

// getDataUrl as the run configures it: the AdSwitchSetting service's url, "" without one.
std::string ConfiguredAdSwitchUrl(Engine& engine);

}  // namespace fh
