/*
 * Forwards advertising and progression calls to the engine's services, looking the service up
 * afresh on each call, so nothing is cached between calls. Only the rewarded video has a second
 * half: VideobtnClicked hands the service a callback, and CompleteMethod, run from it, changes the
 * store.
 */
#include "services/AdCallingScript.h"

#include "platform/Advertising.h"
#include "platform/Analytics.h"
#include "platform/Engine.h"
#include "platform/ProgressStore.h"
#include "progress/SaturatingAdd.h"
#include "kinds/StoreKeys.h"

namespace fh {
namespace {

constexpr const char* kFacadeEventText = "MainMenu";

void SendProgression(Engine& engine, ProgressionStatus status) {
  if (AnalyticsService* analytics = engine.Services().Get<AnalyticsService>())
    analytics->ProgressionEvent(status, kFacadeEventText);
}

}  // namespace

void AdCallingScript::VideobtnClicked(Engine& engine) {
  AdvertisingService* ads = engine.Services().Get<AdvertisingService>();
  if (!ads || !ads->IsRewardedVideoAvailable()) return;
  // The lambda holds the engine by reference, so the engine must still exist when the callback
  // runs.
  ads->ShowRewardedVideo([&engine](bool completed) { CompleteMethod(engine, completed); });
}

void AdCallingScript::CompleteMethod(Engine& engine, bool completed) {
  if (!completed) return;
  ProgressStore& store = engine.Store();
  // The balance is read here and not at the click, so cash earned or spent meanwhile is kept: a
  // stored 250 becomes 750.
  store.Set(keys::kCash, SaturatingAdd(store.Get(keys::kCash), kVideoRewardCash, keys::kCash));
}

void AdCallingScript::HideBanner1(Engine& engine) {
  if (AdvertisingService* ads = engine.Services().Get<AdvertisingService>()) ads->HideBanner1();
}

void AdCallingScript::HideBanner2(Engine& engine) {
  if (AdvertisingService* ads = engine.Services().Get<AdvertisingService>()) ads->HideBanner2();
}

void AdCallingScript::HideMRecAD(Engine& engine) {
  if (AdvertisingService* ads = engine.Services().Get<AdvertisingService>()) ads->HideMediumRectangle();
}

void AdCallingScript::GAStart(Engine& engine) { SendProgression(engine, ProgressionStatus::Start); }
void AdCallingScript::GAComplete(Engine& engine) { SendProgression(engine, ProgressionStatus::Complete); }
void AdCallingScript::GAFail(Engine& engine) { SendProgression(engine, ProgressionStatus::Fail); }

}  // namespace fh
