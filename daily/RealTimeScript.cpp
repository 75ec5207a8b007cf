#include "daily/RealTimeScript.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "menus/MainMenuScript.h"
#include "platform/SceneRefs.h"
#include "platform/LocalClock.h"
#include "platform/Log.h"
#include "platform/ProgressStore.h"
#include "platform/TextFormat.h"
#include "platform/UiEventSystem.h"
#include "progress/SaturatingAdd.h"
#include "kinds/StoreKeys.h"
#include "kinds/WolfCoats.h"

namespace fh {

namespace {

// Slot states in "click" + N + "rewrd".
constexpr int kLocked = 0;
constexpr int kCollected = 1;
constexpr int kReady = 2;

// The wolves the gift may give (2..kWolfCoatCount); wolf 1 is always owned.
constexpr int kFirstGiftWolf = 2;

// A tick is 100 nanoseconds, so 10,000 of them make a millisecond.
constexpr std::uint64_t kTicksPerMillisecond = 10'000;

constexpr const char* kCollectedLine = "Reward collected!";  // the notice of a cash slot

// Accepts text only when all of it is one number in range: "12" passes, while "", " 12", "12x" and
// an overflowing value fail. "12x" still leaves 12 in `out`, so a caller must not use `out` after
// false.
template <class T>
bool ParseWhole(std::string_view text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}

std::string TwoDigits(int v) { return (v >= 0 && v < 10 ? "0" : "") + std::to_string(v); }

}  // namespace

void RealTimeScript::Describe(ClassInfo<RealTimeScript>& c) {
  FH_HANDLERS(c, RealTimeScript, isChestReady, ChestClicked, lastCollectClick, AddCash, adCar, animatorOff, Ok,
      CrossClick, DailyRewrdClick);
  FH_FIELDS(c, RealTimeScript, UserCash, Music, ClickSound, Collected, unlockedAllCars, TimeInMintues,
      chestTimer, lastChestOpen, ChestDialouge, collectButton, lockRewrd, collected, cashAnimatr, collect,
      collectClick, status, a, WaitWhileShown, CollectedText);
}

// ---- Lifecycle ------------------------------------------------------------------------------

void RealTimeScript::Activated() {
  ProgressStore& store = Store();
  collect = store.Get(keys::kCollect);
  collectClick = store.Get(keys::kCollectClick);
  if (collect < 0 || collect > kSlots || collectClick < 0 || collectClick > kSlots) {
    Log("Daily chest: stored counts collect " + std::to_string(collect) + " and CollectClick " +
        std::to_string(collectClick) + " are outside 0..7; both are kept within it");
    collect = collect < 0 ? 0 : (collect > kSlots ? kSlots : collect);
    collectClick = collectClick < 0 ? 0 : (collectClick > kSlots ? kSlots : collectClick);
  }
  const std::string stored = store.Get(keys::kLastChestOpen);
  if (!ParseWhole(stored, lastChestOpen)) {
    Log("Daily chest: LastChestOpen '" + stored + "' is not a tick count; it is read as 0");
    lastChestOpen = 0;
  }
  // A start more than a day ahead of the clock (a clock that was far ahead, an edited save)
  // would lock the chest until that day: taken as a clock set back, the timer starts now.
  if (const std::uint64_t now = Now(); lastChestOpen > now && lastChestOpen - now > kTicksPerDay) {
    Log("Daily chest: LastChestOpen " + stored + " is more than a day ahead of the clock; the timer restarts now");
    lastChestOpen = now;
    StoreLastChestOpen();
  }

  for (int n = 1; n <= kSlots; ++n) {
    const int i = n - 1;
    status = store.Get(keys::ClickReward(n));
    if (status == kLocked) {
      refs::SetActive(refs::At(collectButton, i), false);
      refs::SetActive(refs::At(lockRewrd, i), true);
    } else if (status == kCollected) {
      refs::SetActive(refs::At(collectButton, i), false);
      refs::SetActive(refs::At(lockRewrd, i), false);
      refs::SetActive(refs::At(collected, i), true);
    } else if (status == kReady) {
      refs::SetActive(refs::At(collectButton, i), true);
      Blink(i, true);
      refs::SetActive(refs::At(lockRewrd, i), false);
    }
  }

  unseen_ = store.Get(keys::kChestUnseen) == 1;
  if (isChestReady() || unseen_) OpenDialog();
}

void RealTimeScript::Tick() {
  if (isChestReady()) return;
  if (chestTimer) chestTimer->SetText(CountdownText(RemainingSeconds()));
}

// After the frame's pointer events: what a finger tapped this frame was what the player saw.
void RealTimeScript::LateTick() {
  if (!openAsked_ && !unseen_) return;
  openAsked_ = false;
  if (Waiting()) {
    SetUnseen(true);
    return;
  }
  SetUnseen(false);
  ShowDialog();
}

// ---- The timer ------------------------------------------------------------------------------

float RealTimeScript::RemainingSeconds() const {
  const std::uint64_t now = Now();
  // A clock set back before the timer's start counts as no time passed.
  const std::uint64_t elapsedMs = now >= lastChestOpen ? (now - lastChestOpen) / kTicksPerMillisecond : 0;
  // Worked in milliseconds: with 1440 minutes and one hour elapsed, (86,400,000 - 3,600,000) /
  // 1000 gives 82,800 seconds, shown as 23:00:00.
  return (TimeInMintues * 60000.0f - static_cast<float>(elapsedMs)) / 1000.0f;
}

bool RealTimeScript::isChestReady() {
  const std::uint64_t now = Now();
  if (now < lastChestOpen) {
    // The clock was set back: the slot's timer starts again from the corrected clock.
    Log("Daily chest: the clock is earlier than the timer's start; the timer starts again now");
    lastChestOpen = now;
    StoreLastChestOpen();
  }
  if (RemainingSeconds() >= 0.0f) return false;
  // The timer restarts when slots 1 to 6 become ready, not when slot 7 does.
  if (collect < kSlots - 1) {
    lastChestOpen = Now();
    StoreLastChestOpen();
  }
  if (collect <= kSlots - 1) {
    ChestClicked();
    collect += 1;
    Store().Set(keys::kCollect, collect);
  }
  // Once per change: with every slot ready the timer stays run out, frame after frame.
  if (collect != loggedCollect_) Log("collect" + std::to_string(collect));
  loggedCollect_ = collect;
  return true;
}

void RealTimeScript::ChestClicked() {
  if (collect < 0 || collect >= kSlots) {
    Log("Daily chest: all seven slots are ready already; no slot readied");
    return;
  }
  Store().Set(keys::ClickReward(collect + 1), kReady);
  refs::SetActive(refs::At(collectButton, collect), true);
  refs::SetActive(refs::At(lockRewrd, collect), false);
  Blink(collect, true);
  OpenDialog();
}

std::string RealTimeScript::CountdownText(float remaining) {
  // Whole hours come off first, then minutes from the rest: 3725.4 seconds gives 1 hour, a rest of
  // 125.4, 2 minutes and 5.4 seconds, shown as 1:02:05.
  const int hours = static_cast<int>(std::trunc(remaining)) / 3600;
  const float rest = remaining - static_cast<float>(hours) * 3600.0f;
  const int minutes = static_cast<int>(std::trunc(rest)) / 60;
  // Rounded to the nearest whole second, halves up: 59.5 to 60 shows as 60.
  const int seconds = static_cast<int>(std::floor(std::fmod(rest, 60.0f) + 0.5f));
  return FormatInt(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

// ---- Collection -----------------------------------------------------------------------------

void RealTimeScript::lastCollectClick(GameObject* collectTap) {
  if (ClickSound) ClickSound->Play();
  int slot = 0;
  if (!collectTap || !ParseWhole(collectTap->Name(), slot) || slot < 1 || slot > kSlots) {
    Log("Daily chest: collect control '" + (collectTap ? collectTap->Name() : std::string("none")) +
        "' is not named after a slot 1 to 7; nothing collected");
    return;
  }
  a = slot;
  refs::SetActive(collectTap, false);
  refs::SetActive(refs::At(collected, a - 1), true);

  ProgressStore& store = Store();
  collectClick += 1;
  store.Set(keys::kCollectClick, collectClick);
  store.Set(keys::ClickReward(a), kCollected);
  if (collectClick != kSlots) return;

  // The seventh collection: a new cycle with every slot locked, its timer starting now.
  for (int i = 0; i < kSlots; ++i) {
    refs::SetActive(refs::At(lockRewrd, i), true);
    refs::SetActive(refs::At(collected, i), false);
    refs::SetActive(refs::At(collectButton, i), false);
  }
  store.Set(keys::kCollect, 0);
  store.Set(keys::kCollectClick, 0);
  lastChestOpen = Now();
  StoreLastChestOpen();
  collect = store.Get(keys::kCollect);
  collectClick = store.Get(keys::kCollectClick);
  for (int n = 1; n <= kSlots; ++n) store.Set(keys::ClickReward(n), kLocked);
}

void RealTimeScript::AddCash(int cashWin) {
  const int total = SaturatingAdd(Store().Get(keys::kUserCash), cashWin, keys::kUserCash);
  Store().Set(keys::kUserCash, total);
  refs::SetLabel(UserCash, FormatInt(total));
  // The same amount is spendable: the menu's balance labels follow at once.
  if (MainMenuScript* menu = FindObjectOfType<MainMenuScript>()) {
    menu->AddCash(cashWin);
  } else {
    Store().Set(keys::kCash, Store().Get(keys::kCash) + cashWin);
  }
  refs::SetLabel(CollectedText, kCollectedLine);
  refs::SetActive(Collected, true);
}

void RealTimeScript::adCar() {
  for (int wolf = kFirstGiftWolf; wolf <= kWolfCoatCount; ++wolf) {
    const auto key = keys::BusStatus(wolf);
    const int owned = Store().Get(key);
    if (owned == 1) {
      refs::SetActive(Collected, false);
      refs::SetActive(unlockedAllCars, true);
    } else if (owned == 0) {
      Store().Set(key, 1);
      refs::SetLabel(CollectedText, "New wolf: " + std::string(WolfCoatOf(wolf).name) + "!\nChoose it in the Wolf Shop.");
      refs::SetActive(Collected, true);
      refs::SetActive(unlockedAllCars, false);
      return;
    }
  }
}

void RealTimeScript::animatorOff(Animator* cashBlink) {
  if (cashBlink) cashBlink->SetEnabled(false);
}

// ---- Dialog controls ------------------------------------------------------------------------

void RealTimeScript::Ok(GameObject* obj) {
  if (ClickSound) ClickSound->Play();
  refs::SetActive(obj, false);
}

void RealTimeScript::CrossClick() {
  if (Music) {
    Music->SetEnabled(true);
    // Switched off, the music stopped; it plays again when the player's setting is "on".
    if (Store().Get(keys::kSound) == 0 && !Music->IsPlaying()) Music->Play();
  }
  if (ClickSound) ClickSound->Play();
  refs::SetActive(ChestDialouge, false);
}

// Opens the dialog directly, without OpenDialog's test of Waiting, and leaves an owed opening
// owed.
void RealTimeScript::DailyRewrdClick() {
  if (Music) Music->SetEnabled(false);
  if (ClickSound) ClickSound->Play();
  ShowUserCash();
  refs::SetActive(ChestDialouge, true);
}

// ---- Helpers --------------------------------------------------------------------------------

std::uint64_t RealTimeScript::Now() const { return LocalNow(GetEngine().Services()); }

void RealTimeScript::OpenDialog() { openAsked_ = true; }

void RealTimeScript::ShowDialog() {
  ShowUserCash();
  refs::SetActive(ChestDialouge, true);
  if (Music) Music->SetEnabled(false);
}

bool RealTimeScript::Waiting() const {
  if (refs::AnyShown(WaitWhileShown)) return true;
  // A press under way ends on what it started on; the dialog follows the lift.
  return GetEngine().System<UiEventSystem>().AnyFingerDown();
}

void RealTimeScript::SetUnseen(bool owed) {
  if (owed == unseen_ && Store().Get(keys::kChestUnseen) == (owed ? 1 : 0)) return;
  unseen_ = owed;
  Store().Set(keys::kChestUnseen, owed ? 1 : 0);
}

void RealTimeScript::ShowUserCash() const { refs::SetLabel(UserCash, FormatInt(Store().Get(keys::kUserCash))); }

void RealTimeScript::StoreLastChestOpen() { Store().Set(keys::kLastChestOpen, std::to_string(lastChestOpen)); }

void RealTimeScript::Blink(int index, bool on) const {
  // An array shorter than the seven slots, or an empty entry, just means no blinking for that
  // slot.
  if (index >= 0 && index < static_cast<int>(cashAnimatr.size()) && cashAnimatr[static_cast<std::size_t>(index)])
    cashAnimatr[static_cast<std::size_t>(index)]->SetEnabled(on);
}

}  // namespace fh
