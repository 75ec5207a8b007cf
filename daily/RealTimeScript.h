#pragma once
// The daily reward chest: seven slots, one readied each time a timer of `TimeInMintues` runs
// out on the device's local clock (LocalClock.h), collected by the player in any order; the
// seventh collection starts the cycle again with every slot locked. Slot state lives in the store
// ("click" + N + "rewrd": 0 locked, 2 ready, 1 collected; "collect", "CollectClick",
// "LastChestOpen"). The chest pays into its own balance "UserCash", or gives a wolf.
//
// Scene contract: the slot arrays hold seven entries, slot N at index N-1; each slot's collect
// control is an object named "N" bound to lastCollectClick with itself, to AddCash with the
// slot's amount or to adCar, and to animatorOff with the slot's blinking animation.
//
// A local clock earlier than the stored timer start does not count as run out: setting the
// clock back gives nothing, and the countdown shows the full timer until the clock catches up. A
// stored start more than a day ahead of the clock is logged and restarted from the clock.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Animator.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/SoundSource.h"
#include "platform/Text.h"

namespace fh {

class RealTimeScript : public Behaviour {
  FH_BEHAVIOUR(RealTimeScript)
 public:
  static constexpr int kSlots = 7;
  static void Describe(ClassInfo<RealTimeScript>& c);

  Text* UserCash = nullptr;
  SoundSource* Music = nullptr;
  SoundSource* ClickSound = nullptr;
  GameObject* Collected = nullptr;
  GameObject* unlockedAllCars = nullptr;
  float TimeInMintues = 1440.0f;
  Text* chestTimer = nullptr;
  std::uint64_t lastChestOpen = 0;  // ticks of the local clock
  GameObject* ChestDialouge = nullptr;
  std::vector<GameObject*> collectButton;
  std::vector<GameObject*> lockRewrd;
  std::vector<GameObject*> collected;
  std::vector<Animator*> cashAnimatr;
  int collect = 0;
  int collectClick = 0;
  int status = 0;
  int a = 0;

  // Tests the timer; when it has run out, readies the next slot (and restarts the timer for
  // slots 1 to 6). True when it had run out.
  bool isChestReady();
  // Readies slot collect + 1 and opens the dialog.
  void ChestClicked();
  // Seconds left on the timer (below 0 once it has run out), from the local clock.
  float RemainingSeconds() const;
  // "h:mm:ss" of a remaining time in seconds (seconds rounded, so 59.5 and up show as 60).
  static std::string CountdownText(float remaining);

  // Collect controls of the dialog.
  void lastCollectClick(GameObject* collectTap);
  void AddCash(int cashWin);
  void adCar();
  void animatorOff(Animator* cashBlink);
  // Other controls.
  void Ok(GameObject* obj);
  void CrossClick();
  void DailyRewrdClick();

 protected:
  void Activated() override;
  void Tick() override;

 private:
  std::uint64_t Now() const;
  void StoreLastChestOpen();
  void Blink(int index, bool on) const;

  int loggedCollect_ = -1;  // the count last logged as "collect" + n
};

}  // namespace fh
