/*
 * Builds the daily reward dialog and connects its controls to one RealTimeScript. That behaviour
 * sits on a holder that stays active, while the dimming cover, with the window and everything in
 * it, is hidden and shown as one piece. A loop makes the slots and files each one's collect
 * control, lock, badge and animator in four parallel lists on the behaviour. A press on a collect
 * control reports its slot, gives the reward and hands over the slot's animator. Creation order
 * matters, since later siblings lie over earlier ones.
 */
#include "scenes/DailyChest.h"

#include <memory>
#include <string>

#include "daily/RealTimeScript.h"
#include "platform/Animator.h"
#include "platform/SoundSource.h"
#include "scenes/SceneKit.h"

namespace fh {

namespace {

using namespace kit;  // the palette

constexpr Color kChestWood = Color::Rgb(40, 30, 20);
constexpr Color kChestCover = Color::Rgb(10, 10, 8, 0.7f);
constexpr Color kCaption = Color::Rgb(210, 200, 180);
constexpr Color kSlot = Color::Rgb(90, 64, 36);

constexpr float kSlotWidth = 150.0f;
constexpr float kSlotGap = 12.0f;

// The default clip is chosen by name, so the two strings must match. The result is const because
// the slots' animators share one controller.
std::shared_ptr<const AnimatorController> BlinkController() {
  auto c = std::make_shared<AnimatorController>();
  c->AddClip(AnimationClip{"Blink", 0.8f, true, {}});
  c->SetDefaultClip("Blink");
  return c;
}

// A notice over the dialog with an OK control that hides it.
GameObject* MakeNotice(Engine& e, GameObject* dialog, RealTimeScript* chest, const std::string& name,
                       const std::string& text) {
  GameObject* notice = kit::Panel(e, dialog, name, kNotice,
                                  Handheld(Centre({0.0f, 0.0f}, {560.0f, 240.0f}), Centre({0.0f, 0.0f}, {600.0f, 300.0f})));
  kit::Label(e, notice, "Text", RectTransform{{0.5f, 1.0f}, {0.0f, -70.0f}, {520.0f, 80.0f}}, text, 30.0f);
  // The press passes the notice itself, so the same Ok handler serves both notices without knowing
  // which one is up.
  kit::MakeButton(e, notice, "Ok",
                  Handheld(At({0.5f, 0.0f}, {0.0f, 60.0f}, {160.0f, 60.0f}), At({0.5f, 0.0f}, {0.0f, 70.0f}, {200.0f, kThumb})), "OK")
      ->Bind(chest, &RealTimeScript::Ok, notice);
  notice->SetActive(false);
  return notice;
}

}  // namespace

// The returned behaviour is the caller's way in: with chestButton off, nothing made here opens the
// dialog by a press, so another control has to be bound to it.
RealTimeScript* BuildDailyChest(Engine& e, GameObject* parent, const DailyChestOptions& options) {
  GameObject* holder = kit::Ui(e, parent, "DailyChest", RectTransform::Stretch());
  auto* chest = holder->AddComponent<RealTimeScript>();
  // The source sits on the holder, not on the cover, so it stays active when the dialog is hidden.
  chest->ClickSound = holder->AddComponent<SoundSource>("click");
  chest->Music = options.music;
  chest->TimeInMintues = options.timeInMinutes;
  chest->WaitWhileShown = options.waitWhileShown;

  if (options.chestButton) {
    kit::MakeButton(e, holder, "DailyRewrdButton", options.chestButtonRect, "Daily Chest")
        ->Bind(chest, &RealTimeScript::DailyRewrdClick);
  }

  // The dialog dims the whole screen and takes its presses: the menu waits under it.
  GameObject* cover = kit::Panel(e, holder, "ChestDialouge", kChestCover);
  chest->ChestDialouge = cover;
  // The handheld layout's window and slots are taller, for collect controls a thumb tall.
  GameObject* dialog = kit::Panel(e, cover, "Window", kChestWood,
                                  Handheld(Centre({0.0f, 0.0f}, {1200.0f, 520.0f}), Centre({0.0f, 0.0f}, {1200.0f, 580.0f})));
  kit::Label(e, dialog, "Title", RectTransform{{0.5f, 1.0f}, {0.0f, -40.0f}, {600.0f, 50.0f}}, "Daily Reward", 36.0f);
  kit::Mark(e, dialog, "ChestIcon", At({0.5f, 1.0f}, {-150.0f, -40.0f}, {40.0f, 40.0f}), kGold, true, "chest");
  chest->chestTimer = kit::Label(e, dialog, "chestTimer", RectTransform{{0.5f, 1.0f}, {0.0f, -95.0f}, {400.0f, 40.0f}},
                                 "", 28.0f);
  kit::Label(e, dialog, "UserCashCaption", RectTransform{{0.0f, 1.0f}, {110.0f, -40.0f}, {180.0f, 40.0f}}, "Chest cash",
             kSmallestText, kCaption, TextAlign::Left);
  // The caption covers 20 to 200 and this value 200 to 380, so the number starts where the
  // caption's space ends.
  chest->UserCash = kit::Label(e, dialog, "UserCash", RectTransform{{0.0f, 1.0f}, {290.0f, -40.0f}, {180.0f, 40.0f}},
                               "", 28.0f, kGold, TextAlign::Left);

  const auto blink = BlinkController();
  // Centres seven slots on the window: a step is 150 + 12 = 162, so they run from -486 to 486. The
  // outer edges reach 561, inside the window's half width of 600. The 3 is half of the six steps
  // and has to change with the slot count.
  const float firstX = -3.0f * (kSlotWidth + kSlotGap);
  for (int n = 1; n <= RealTimeScript::kSlots; ++n) {
    const std::string number = std::to_string(n);
    const float x = firstX + static_cast<float>(n - 1) * (kSlotWidth + kSlotGap);
    GameObject* slot = kit::Panel(e, dialog, "Slot" + number, kSlot,
                                  Handheld(Centre({x, -20.0f}, {kSlotWidth, 240.0f}), Centre({x, -25.0f}, {kSlotWidth, 270.0f})));
    // The slot's background takes no presses; its collect control takes them itself.
    slot->GetComponent<Image>()->raycastTarget = false;
    auto* blinking = slot->AddComponent<Animator>(blink);
    // The animator starts disabled, so a newly built slot does not blink.
    blinking->SetEnabled(false);
    const bool wolfGift = n == RealTimeScript::kSlots;
    // The last slot must be tested before the array is read. Slot 6 reads index 5, 1000 by
    // default, but slot 7 would read index 6, past the end of the six amounts. For the same reason
    // kSlots may be at most one more than the number of amounts.
    const int amount = wolfGift ? 0 : options.cashRewards[static_cast<std::size_t>(n - 1)];
    kit::Label(e, slot, "Day", RectTransform{{0.5f, 1.0f}, {0.0f, -25.0f}, {140.0f, 36.0f}}, "Day " + number, 26.0f);
    kit::Label(e, slot, "Reward", Handheld(Centre({0.0f, 20.0f}, {140.0f, 60.0f}), Centre({0.0f, 35.0f}, {140.0f, 60.0f})),
               wolfGift ? "A wolf" : std::to_string(amount) + " Cash", 26.0f);

    // Made after the day and reward captions, so it lies over them, and before the collect
    // control, which therefore lies over the lock.
    GameObject* lock = kit::Panel(e, slot, "Lock", kLock, RectTransform::Stretch());
    lock->GetComponent<Image>()->raycastTarget = false;
    // Under the reward's caption, so a locked slot still shows what it holds.
    kit::Label(e, lock, "Text", Handheld(At({0.5f, 0.0f}, {0.0f, 45.0f}, {130.0f, 50.0f}), At({0.5f, 0.0f}, {0.0f, 60.0f}, {130.0f, 50.0f})),
               "Locked", kSmallestText);
    kit::Mark(e, lock, "Padlock", Handheld(At({0.5f, 0.0f}, {0.0f, 90.0f}, {28.0f, 28.0f}), At({0.5f, 0.0f}, {0.0f, 120.0f}, {28.0f, 28.0f})),
              kLight, true, "lock");
    // The collected badge and the collect control share the place under the reward.
    const RectTransform collectRect =
        Handheld(At({0.5f, 0.0f}, {0.0f, 45.0f}, {130.0f, 50.0f}), At({0.5f, 0.0f}, {0.0f, 60.0f}, {140.0f, kThumb}));
    // The badge has exactly the collect control's rectangle, so only one of the two should be
    // shown at a time. Both start hidden.
    GameObject* done = kit::Panel(e, slot, "Collected", kDoneGreen, collectRect);
    kit::Label(e, done, "Text", RectTransform::Stretch(), "Collected", kSmallestText);
    done->SetActive(false);

    // The collect control is named after its slot: lastCollectClick reads the slot from it.
    Button* collect = kit::MakeButton(e, slot, number, collectRect, "Collect", kCollect, kSmallestText);
    collect->Bind(chest, &RealTimeScript::lastCollectClick, &collect->Object());
    if (wolfGift) {
      collect->Bind(chest, &RealTimeScript::adCar);
    } else {
      // The amount is fixed at build time and is the same value the caption shows, so what the
      // slot promises and what the press passes on cannot differ.
      collect->Bind(chest, &RealTimeScript::AddCash, amount);
    }
    collect->Bind(chest, &RealTimeScript::animatorOff, static_cast<Component*>(blinking));
    collect->Object().SetActive(false);

    // Slot n is at index n - 1 in all four lists. Each pass must add exactly one entry to each of
    // them, or a slot would be paired with another slot's lock, badge or animator.
    chest->collectButton.push_back(&collect->Object());
    chest->lockRewrd.push_back(lock);
    chest->collected.push_back(done);
    chest->cashAnimatr.push_back(blinking);
  }

  Button* cross = kit::MakeButton(
      e, dialog, "Cross",
      Handheld(At({1.0f, 1.0f}, {-40.0f, -40.0f}, {56.0f, 56.0f}), At({1.0f, 1.0f}, {-65.0f, -65.0f}, {kThumb, kThumb})), "", kClose);
  cross->Bind(chest, &RealTimeScript::CrossClick);
  cross->shortcut = "Escape";  // back: Escape or a pad's B closes the chest
  kit::AddIcon(e, cross, "close");
  // The notices are made after the slots and the close control, so they lie over both.
  chest->Collected = MakeNotice(e, dialog, chest, "CollectedNotice", "Reward collected!");
  chest->unlockedAllCars = MakeNotice(e, dialog, chest, "UnlockedAllCarsNotice", "You own every wolf already");
  // Hiding the cover hides the whole dialog. The notices, badges and collect controls were also
  // hidden one by one, so showing the cover again does not reveal them.
  cover->SetActive(false);
  return chest;
}

}  // namespace fh
