#pragma once
// The daily reward chest: seven slots, one readied each time a timer of `TimeInMintues` runs
// out on the device's local clock (LocalClock.h), collected by the player in any order; the
// seventh collection starts the cycle again with every slot locked. The collected notice names the
// wolf a wolf gift gave and how to take it hunting. Slot state lives in the store
// ("click" + N + "rewrd": 0 locked, 2 ready, 1 collected; "collect", "CollectClick",
// "LastChestOpen"). A cash slot pays into the chest's own balance "UserCash" (kept for whatever
// reads it) and into the spendable "Cash", shown at once in the menu's balance; the wolf slot
// gives a wolf.
//
// Scene contract: the slot arrays hold seven entries, slot N at index N-1; each slot's collect
// control is an object named "N" bound to lastCollectClick with itself, to AddCash with the
// slot's amount or to adCar, and to animatorOff with the slot's blinking animation.
//
// A local clock earlier than the stored timer start does not count as run out: setting the
// clock back gives nothing, and the slot's timer starts again from the corrected clock; a stored
// start more than a day ahead of the clock is logged and restarted from the clock too.
//
// The dialog waits while any object of `WaitWhileShown` is shown (the menu's loading cover,
// intro, profile and tutorial): a slot readied meanwhile opens it once they are all gone, also
// after a scene reload ("ChestUnseen" = 1 while such an opening is owed). The dialog opens after
// the frame's pointer events, and not while a finger is pressed: a tap in the frame a slot is
// readied goes to what the player saw and tapped, never to the dialog's cover. Closing the dialog
// brings the music back when the player's "Sound" setting is on.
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
  std::vector<GameObject*> WaitWhileShown;  // scene configuration
  Text* CollectedText = nullptr;  // scene, optional; the collected notice's line: the wolf a gift gave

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
  void LateTick() override;

 private:
  std::uint64_t Now() const;
  // Asks for the dialog: it shows after this frame's pointer events (LateTick), or is owed while
  // something it waits for is shown.
  void OpenDialog();
  // Shows the dialog (music off, balance filled).
  void ShowDialog();
  bool Waiting() const;
  void SetUnseen(bool owed);
  void ShowUserCash() const;
  void StoreLastChestOpen();
  void Blink(int index, bool on) const;

  bool unseen_ = false;    // an opening is owed ("ChestUnseen")
  bool openAsked_ = false;  // OpenDialog ran this frame
  int loggedCollect_ = -1;  // the count last logged as "collect" + n
};

}  // namespace fh
