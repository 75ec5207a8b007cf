/*
 * Runs the main page from start-up to leaving it. FirstRun applies the stored settings under the
 * Loading cover and schedules MainStart, which uncovers the menu and fills in the balances.
 * AnimationStart either plays the captioned intro or, once that has been played, goes straight to
 * MainStart. Settings and balances are written to the store as they change, and store links are
 * watched for a while after opening because a failure may show up late.
 */
#include "menus/MainMenuScript.h"

#include <string>

#include "platform/SceneRefs.h"
#include "platform/Advertising.h"
#include "platform/Analytics.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ProgressStore.h"
#include "platform/SoundSource.h"
#include "platform/TextFormat.h"
#include "platform/UrlOpener.h"
#include "progress/SaturatingAdd.h"
#include "progress/SceneIndices.h"
#include "kinds/StoreKeys.h"

namespace fh {

namespace {
constexpr float kPrepareSeconds = 5.0f;  // Loading covers the menu this long after start-up
// How long after a store link is handed over a failure of the system's opener is still told.
constexpr float kLinkWatchSeconds = 8.0f;
// Seconds between two looks at the failure count; 8 / 0.25 makes 32 looks at most.
constexpr float kLinkWatchStep = 0.25f;
}

void MainMenuScript::Describe(ClassInfo<MainMenuScript>& c) {
  FH_HANDLERS(c, MainMenuScript, MainStart, AnimationStart, SelectQuality, SelectSound, PlayBtnClicked,
      AddCash, AddDiamond, MoreAppsBtn, RateUsBtn, ExitBtnClicked);
  FH_FIELDS(c, MainMenuScript, SoundOn, SoundOff, LowQ, MedQ, HighQ, MainenuSound, CashText, CashTextShop,
      Diamondtext, DiamondTextShop, Loading, VipClub, MainMenuItems, AnimItems, skipbtn, DisplayText,
      LinkNotice, LinkNoticeText);
}

void MainMenuScript::FirstRun() {
  // Set before the Invoke below, whose delay counts game time: a time scale of 0 left by an
  // earlier scene would keep Loading up.
  GetEngine().SetTimeScale(1.0f);
  if (auto* ads = GetEngine().Services().Get<AdvertisingService>()) ads->Initialize();
  refs::SetActive(Loading, true);
  // The stored values go through the same handlers the buttons use, so markers, engine, music and
  // store agree from the start.
  SelectQuality(Store().Get(keys::kQuality));
  SelectSound(Store().Get(keys::kSound));
  Invoke(&MainMenuScript::MainStart, kPrepareSeconds);
}

// Reached from the timer in FirstRun and also from AnimationStart when the intro has been played,
// so it must stand being run more than once.
void MainMenuScript::MainStart() {
  refs::SetActive(Loading, false);
  refs::SetActive(MainMenuItems, true);
  ShowBalances(Store().Get(keys::kCash), Store().Get(keys::kDiamond));
  if (auto* analytics = GetEngine().Services().Get<AnalyticsService>()) {
    analytics->Initialize();
    analytics->ProgressionEvent(ProgressionStatus::Start, "MainMenu");
  }
}

void MainMenuScript::AnimationStart() {
  if (Store().Get(keys::kMainMenuAnim) != 0) {
    MainStart();
    return;
  }
  refs::SetActive(AnimItems, true);
  refs::SetActive(MainMenuItems, false);
  // Stored as the intro starts, not when it ends, so an intro that is skipped or cut short doesn't
  // play again.
  Store().Set(keys::kMainMenuAnim, 1);
  StartSequence(DisplayText1());
}

// 32 s of captions; the last one stays up. The menu comes back through AnimationEnd.AnimEnd.
Sequence MainMenuScript::DisplayText1() {
  refs::SetLabel(DisplayText, "Welcome to Fernhollow.");
  co_await Wait(7.0f);
  ShowCaption(false);
  co_await Wait(1.0f);
  ShowCaption(true);
  refs::SetLabel(DisplayText, "You are leader of your Fernhollow.");
  co_await Wait(7.0f);
  ShowCaption(false);
  co_await Wait(1.0f);
  ShowCaption(true);
  refs::SetLabel(DisplayText, "Get use to Game Controls.");
  co_await Wait(7.0f);
  ShowCaption(false);
  co_await Wait(1.0f);
  ShowCaption(true);
  refs::SetLabel(DisplayText, "Successfully Raise your family in the Jungle.");
  co_await Wait(8.0f);
}

void MainMenuScript::ShowCaption(bool shown) {
  if (DisplayText) DisplayText->Object().SetActive(shown);
}

// Levels count from 1 and the marker table from 0, hence q - 1: val 2 lights MedQ and hides the
// other two. A value outside the table leaves the markers as they were.
void MainMenuScript::SelectQuality(int val) {
  if (val >= 1 && val <= kQualityLevelCount)
    for (int q = 1; q <= kQualityLevelCount; ++q) refs::SetActive(this->*kQualityMarkers[q - 1], val == q);
  // The engine and the store keep the value asked for; the front end draws one outside the
  // table as its nearest level.
  GetEngine().SetQualityLevel(val);
  Store().Set(keys::kQuality, val);
}

// The stored setting is inverted: 0 is on, and anything else is off and is stored as 1, so 5
// becomes 1. Markers and store are updated before the check for music, so the choice is kept even
// in a scene without it.
void MainMenuScript::SelectSound(int val) {
  const bool on = val == 0;
  refs::SetActive(SoundOn, on);
  refs::SetActive(SoundOff, !on);
  Store().Set(keys::kSound, on ? 0 : 1);
  if (!MainenuSound) return;
  if (on) {
    MainenuSound->Play();
  } else {
    MainenuSound->Stop();
  }
}

void MainMenuScript::PlayBtnClicked() {
  refs::SetActive(Loading, true);
  GetEngine().LoadScene(kHuntSceneIndex);
}

// The same total is shown and stored, so the labels match the store without reading it again.
void MainMenuScript::AddCash(int Val) {
  const int n = SaturatingAdd(Store().Get(keys::kCash), Val, keys::kCash);
  ShowCash(n);
  Store().Set(keys::kCash, n);
}

void MainMenuScript::AddDiamond(int Val) {
  const int n = SaturatingAdd(Store().Get(keys::kDiamond), Val, keys::kDiamond);
  ShowDiamonds(n);
  Store().Set(keys::kDiamond, n);
}

void MainMenuScript::ShowBalances(int cash, int diamonds) {
  ShowCash(cash);
  ShowDiamonds(diamonds);
}

void MainMenuScript::ShowCash(int cash) {
  const std::string text = FormatInt(cash);
  refs::SetLabel(CashText, text);
  refs::SetLabel(CashTextShop, text);
}

void MainMenuScript::ShowDiamonds(int diamonds) {
  const std::string text = FormatInt(diamonds);
  refs::SetLabel(Diamondtext, text);
  refs::SetLabel(DiamondTextShop, text);
}

void MainMenuScript::MoreAppsBtn() { OpenStoreLink(true); }
void MainMenuScript::RateUsBtn() { OpenStoreLink(false); }

// Without the link settings or an opener (a run wired without them) the link does nothing.
void MainMenuScript::OpenStoreLink(bool moreApps) {
  const auto* links = GetEngine().Services().Get<StoreLinks>();
  auto* opener = GetEngine().Services().Get<UrlOpener>();
  if (!links || !opener) {
    Log(std::string(moreApps ? "MoreAppsBtn" : "RateUsBtn") + ": this run opens no store links; nothing opened");
    return;
  }
  const std::string address = moreApps ? links->MoreAppsAddress() : links->RateUsAddress();
  // Read before Open, so that a failure counted at any time from the call onward stands out
  // against it.
  const int failedBefore = opener->FailedOpens();
  // A refusal known at once shows the notice directly; otherwise WatchLink looks for one that
  // comes later.
  if (!opener->Open(address)) {
    ShowLinkNotice(address);
    return;
  }
  StartSequence(WatchLink(address, failedBefore));
}

void MainMenuScript::ShowLinkNotice(const std::string& address) {
  refs::SetLabel(LinkNoticeText, "No web browser could be opened.\nThe page is at\n" + address);
  refs::SetActive(LinkNotice, true);
}

// The address is taken by value because the sequence goes on after OpenStoreLink has returned and
// its local string is gone; a reference would dangle at the first wait.
Sequence MainMenuScript::WatchLink(std::string address, int failedBefore) {
  for (float waited = 0.0f; waited < kLinkWatchSeconds; waited += kLinkWatchStep) {
    co_await Wait(kLinkWatchStep);
    const auto* opener = GetEngine().Services().Get<UrlOpener>();
    // The first rise over the earlier count shows the notice and ends the watch, so one watch
    // shows it at most once. With no rise it ends silently.
    if (opener && opener->FailedOpens() > failedBefore) {
      ShowLinkNotice(address);
      co_return;
    }
  }
}

void MainMenuScript::ExitBtnClicked() { GetEngine().Quit(); }

}  // namespace fh
