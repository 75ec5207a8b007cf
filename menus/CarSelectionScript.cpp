/*
 * Runs the shop screen on a few numbers held in memory (the wolf on display, the environments
 * unlocked, the picked skill) and writes each choice or purchase to the store as it happens. Every
 * way of browsing wolves sets currentBus first, then calls HideAllVehicles, BusStatus and
 * Highlight, which draw from that number. A purchase compares balance and price, records
 * ownership, lowers the balance and opens the unlocked notice; a refusal changes nothing in the
 * store. Skills take two steps: checkskillstatus remembers the pick and buyskillbtnclicked buys
 * it.
 */
#include "menus/CarSelectionScript.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "platform/SceneRefs.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ProgressStore.h"
#include "platform/TextFormat.h"
#include "progress/SaturatingAdd.h"
#include "progress/SceneIndices.h"
#include "kinds/HuntingGrounds.h"
#include "kinds/Skills.h"
#include "kinds/StoreKeys.h"

namespace fh {

namespace {

// Shared by wolf, environment and skill prices, with a 0-based index. An index outside the array
// stops a build that has asserts on; with asserts off it yields 0.
int PriceAt(const std::vector<int>& prices, int index) {
  assert(index >= 0 && static_cast<std::size_t>(index) < prices.size() &&
         "a shop control names an entry its price array does not have: check the menu scene's prices");
  return index >= 0 && static_cast<std::size_t>(index) < prices.size() ? prices[static_cast<std::size_t>(index)] : 0;
}
}  // namespace

void CarSelectionScript::Describe(ClassInfo<CarSelectionScript>& c) {
  FH_HANDLERS(c, CarSelectionScript, PlayerTextureBtnClicked, LeftButtonClicked, RightButtonClicked,
      BuyButtonClicked, YesButtonClickedBuyDialog, NoButtonClickedBuyDialog, OkButtonNotEnoughCash,
      SelectButtonClicked, BackBtnClicked, Gameplaystart, EnvSelectionClicked, BuyEnvBtnClicked,
      checkskillstatus, skillunlock, buyskillbtnclicked);
  FH_FIELDS(c, CarSelectionScript, AnimalSelection, LevelSelection, cashText, CashTextShop, DiamondText,
      DiamondTextShop, BuyButton, Locked, VehiclePriceText, CoinImage, BuyDialog, NotEnoughCashDialog,
      buyskillbtn, skillpricettext, skillprice, skilllocked, WolfPrices, Wolf, BtnHighLight, currentBus,
      currentMode, EnvLocked, EnvHighLight, totalEnv, EnvPrices, NotEnoughText, Can, skilln, SkillLine,
      UnlockedNotice, UnlockedTitle, UnlockedLine);
}

// ---- Start --------------------------------------------------------------------------------

void CarSelectionScript::FirstRun() {
  // The configured price is passed as the key's default, so skillprice keeps it unless the store
  // holds a replacement. Later handlers read the array and not the store.
  for (int i = 0; i < static_cast<int>(skillprice.size()); ++i)
    skillprice[static_cast<std::size_t>(i)] = Store().Get(keys::SkillPrice(i, skillprice[static_cast<std::size_t>(i)]));

  totalEnv = Store().Get(keys::kTotalEnv);
  HideEnvLocks();

  currentMode = Store().Get(keys::kEnv);
  HideAllEnvHighlight();
  // Environments count from 1 and highlights from 0. The stored number could be anything, so the
  // subtraction saturates: a plain - 1 would overflow on the smallest int.
  refs::SetActive(refs::At(EnvHighLight, SaturatingAdd(currentMode, -1, keys::kEnv)), true);

  currentBus = Store().Get(keys::kSelectedBus);
  // WolfCoatOf and the preview list index by this number, so a stored value outside the table must
  // not get through. BusStatus below treats wolf 1 as owned and stores it, which also replaces the
  // bad value.
  if (!IsWolf(currentBus)) {
    Log("Wolf shop: stored SelectedBus " + std::to_string(currentBus) + " is not a wolf (1.." + std::to_string(kWolfCoatCount) + "); showing wolf 1");
    currentBus = 1;
  }
  GetEngine().SetTimeScale(1.0f);
  HideAllVehicles();
  BusStatus(currentBus);
  Highlight(currentBus);

  // The store numbers skills one higher than the arrays: skilllocked[2] belongs to key
  // "SkillLocked3".
  for (int i = 0; i < static_cast<int>(skilllocked.size()); ++i)
    if (Store().Get(keys::SkillLocked(i + 1)) == 1) refs::SetActive(refs::At(skilllocked, i), false);
}

// ---- Wolf display -------------------------------------------------------------------------

// Showing an owned wolf chooses it; a wolf for sale shows its lock, buy control and price.
void CarSelectionScript::BusStatus(int busNumber) {
  // Wolf 1 has no status key, and reading one would give the default 0, for sale. The owned branch
  // writes SelectedBus, so merely browsing to an owned wolf selects it, while a wolf for sale
  // leaves the stored selection alone.
  const int status = busNumber == 1 ? 1 : Store().Get(keys::BusStatus(busNumber));
  if (status == 1) {
    refs::SetActive(Locked, false);
    refs::SetActive(BuyButton, false);
    refs::SetActive(CoinImage, false);
    refs::SetLabel(VehiclePriceText, "");
    Store().Set(keys::kSelectedBus, busNumber);
  } else if (status == 0) {
    refs::SetActive(Locked, true);
    refs::SetActive(BuyButton, true);
    refs::SetActive(CoinImage, true);
    refs::SetLabel(VehiclePriceText, FormatInt(WolfPrice(busNumber)));
  }
}

// Leaves one model showing, that of currentBus, so callers must update currentBus before calling
// it.
void CarSelectionScript::HideAllVehicles() {
  refs::HideAll(Wolf);
  refs::SetActive(refs::At(Wolf, currentBus - 1), true);
}

void CarSelectionScript::HideAllHighlight() { refs::HideAll(BtnHighLight); }

void CarSelectionScript::Highlight(int busNumber) {
  HideAllHighlight();
  refs::SetActive(refs::At(BtnHighLight, busNumber - 1), true);
}
void CarSelectionScript::HideAllEnvHighlight() { refs::HideAll(EnvHighLight); }

int CarSelectionScript::WolfPrice(int n) const { return PriceAt(WolfPrices, n - 1); }

// ---- Browsing -----------------------------------------------------------------------------

// The arrows, the wolf buttons and Back all show one wolf the same way: its model in the
// preview, its button highlighted, its lock and price; Buy and Select act on that wolf.
void CarSelectionScript::RightButtonClicked() {
  // Wraps around the table: with ten wolves, 10 is followed by 1, and the left arrow goes from 1
  // to 10.
  currentBus = currentBus >= kWolfCoatCount ? 1 : currentBus + 1;
  HideAllVehicles();
  BusStatus(currentBus);
  Highlight(currentBus);
}

void CarSelectionScript::LeftButtonClicked() {
  currentBus = currentBus <= 1 ? kWolfCoatCount : currentBus - 1;
  HideAllVehicles();
  BusStatus(currentBus);
  Highlight(currentBus);
}

void CarSelectionScript::PlayerTextureBtnClicked(int Val) {
  if (!IsWolf(Val)) {
    Log("Wolf shop: wolf button " + std::to_string(Val) + " names no wolf (1.." + std::to_string(kWolfCoatCount) + "); ignored");
    return;
  }
  currentBus = Val;
  HideAllVehicles();
  BusStatus(Val);
  Highlight(Val);
}

void CarSelectionScript::BackBtnClicked() {
  // BusStatus stores each owned wolf it shows, so this returns to the last owned one. Browsing
  // from owned wolf 5 to wolf 6, which is for sale, and pressing Back shows 5 again.
  currentBus = Store().Get(keys::kSelectedBus);
  if (!IsWolf(currentBus)) currentBus = 1;
  HideAllVehicles();
  BusStatus(currentBus);
  Highlight(currentBus);
}

// ---- Buying a wolf ------------------------------------------------------------------------

void CarSelectionScript::BuyButtonClicked() {
  const int price = WolfPrice(currentBus);
  // A balance equal to the price is enough.
  if (Store().Get(keys::kCash) < price) {
    refs::SetActive(NotEnoughCashDialog, true);
    return;
  }
  // Ownership has to be stored before BusStatus runs below, because BusStatus reads it back to
  // hide the lock, price and buy control.
  Store().Set(keys::BusStatus(currentBus), 1);
  // The price is widened before it is negated, so the negation cannot overflow an int. With 5000
  // Cash and a price of 2000 this gives 3000.
  const int cash = SaturatingAdd(Store().Get(keys::kCash), -static_cast<long long>(price), keys::kCash);
  Store().Set(keys::kCash, cash);
  SetCashLabels(cash);
  BusStatus(currentBus);
  Store().Set(keys::kSelectedBus, currentBus);
  ShowUnlocked("New wolf: " + std::string(WolfCoatOf(currentBus).name) + "!", "It is your wolf now: SELECT takes it hunting.");
}

// The dialog's yes buys exactly as the buy control does: a balance below the price opens the
// not-enough-Cash dialog instead of going into debt.
void CarSelectionScript::YesButtonClickedBuyDialog() {
  refs::SetActive(BuyDialog, false);
  BuyButtonClicked();
}

void CarSelectionScript::NoButtonClickedBuyDialog() {
  refs::SetActive(BuyDialog, false);
  BusStatus(currentBus);
}

void CarSelectionScript::OkButtonNotEnoughCash() { refs::SetActive(NotEnoughCashDialog, false); }

void CarSelectionScript::SetCashLabels(int cash) {
  refs::SetLabel(cashText, FormatInt(cash));
  refs::SetLabel(CashTextShop, FormatInt(cash));
}

// ---- Choosing and leaving -----------------------------------------------------------------

// A wolf for sale is bought first; the screen stays, also after a successful purchase.
void CarSelectionScript::SelectButtonClicked() {
  // Wolf 1 is tested by number because it has no status key. The return keeps the shop open after
  // a purchase, so a second press is needed to move on to level selection.
  if (currentBus != 1 && Store().Get(keys::BusStatus(currentBus)) != 1) {
    BuyButtonClicked();
    return;
  }
  Store().Set(keys::kSelectedBus, currentBus);
  refs::SetActive(AnimalSelection, false);
  refs::SetActive(LevelSelection, true);
}

// Nothing is saved here: the wolf and environment were stored when they were chosen.
void CarSelectionScript::Gameplaystart() { GetEngine().LoadScene(kHuntSceneIndex); }

// ---- Environments -------------------------------------------------------------------------

void CarSelectionScript::EnvSelectionClicked(int val) {
  HideAllEnvHighlight();
  refs::SetActive(refs::At(EnvHighLight, val - 1), true);
  Store().Set(keys::kEnv, val);
}

// Unlocks the next environment in order, at the price of environment val.
void CarSelectionScript::BuyEnvBtnClicked(int val) {
  const int price = PriceAt(EnvPrices, val - 1);
  const int diamonds = Store().Get(keys::kDiamond);
  if (diamonds < price) {
    ShowNotEnoughText();
    return;
  }
  // The unlocked environments are one count and not a flag each, so a purchase raises it by one:
  // from 1 to 2, after which HideEnvLocks clears marks 0 and 1.
  Store().Set(keys::kTotalEnv, SaturatingAdd(Store().Get(keys::kTotalEnv), 1, keys::kTotalEnv));
  totalEnv = Store().Get(keys::kTotalEnv);
  HideEnvLocks();
  const int left = SaturatingAdd(diamonds, -static_cast<long long>(price), keys::kDiamond);
  SetDiamondLabels(left);
  Store().Set(keys::kDiamond, left);
  // The count can pass the last hunting ground, so it is checked before the ground's name is
  // looked up.
  if (IsHuntingGround(totalEnv))
    ShowUnlocked("New ground: " + std::string(HuntingGroundFor(totalEnv).name) + "!", "Tap it to hunt there.");
}

// Lock marks 0 .. totalEnv-1, as many as the scene has.
void CarSelectionScript::HideEnvLocks() {
  // The stored count may exceed the number of marks in the scene. A count of 0 or below hides
  // none.
  const int n = std::min(totalEnv, static_cast<int>(EnvLocked.size()));
  for (int i = 0; i < n; ++i) refs::SetActive(refs::At(EnvLocked, i), false);
}

void CarSelectionScript::SetDiamondLabels(int diamonds) {
  refs::SetLabel(DiamondText, FormatInt(diamonds));
  refs::SetLabel(DiamondTextShop, FormatInt(diamonds));
}

// ---- Skills -------------------------------------------------------------------------------

// Skill 0 is never for sale.
void CarSelectionScript::checkskillstatus(int val) {
  // Remembered for buyskillbtnclicked, which takes no argument and buys whatever was picked last.
  skilln = val;
  if (val >= 0 && val < kSkillCount) refs::SetLabel(SkillLine, kSkills[val].line);
  if (val != 0 && Store().Get(keys::SkillLocked(val + 1)) == 0) {
    refs::SetActive(buyskillbtn, true);
    refs::SetLabel(skillpricettext, FormatInt(PriceAt(skillprice, val)));
  } else {
    refs::SetActive(buyskillbtn, false);
  }
}

// Only writes the price label; it neither unlocks nor stores anything. Skill 0 is left out because
// it has no sale price to show.
void CarSelectionScript::skillunlock(int i) {
  if (i >= 1 && i <= 4) refs::SetLabel(skillpricettext, FormatInt(PriceAt(skillprice, i)));
}

void CarSelectionScript::buyskillbtnclicked() {
  const int price = PriceAt(skillprice, skilln);
  const int diamonds = Store().Get(keys::kDiamond);
  if (diamonds < price) {
    ShowNotEnoughText();
    return;
  }
  // The key is one above the skill's index, matching the test in checkskillstatus: buying skill 2
  // sets "SkillLocked3".
  Store().Set(keys::SkillLocked(skilln + 1), 1);
  refs::SetActive(refs::At(skilllocked, skilln), false);
  refs::SetActive(buyskillbtn, false);
  const int left = SaturatingAdd(diamonds, -static_cast<long long>(price), keys::kDiamond);
  SetDiamondLabels(left);
  Store().Set(keys::kDiamond, left);
  if (skilln >= 0 && skilln < kSkillCount)
    ShowUnlocked("New skill: " + std::string(kSkills[skilln].name) + "!", kSkills[skilln].line);
}

// ---- Floating not-enough text -------------------------------------------------------------

// A new copy per refusal, at the template's place under Can; the copy fades and removes itself
// (FloatingText on the template).
void CarSelectionScript::ShowNotEnoughText() {
  if (!NotEnoughText) return;
  GameObject* copy = GetEngine().Copy(*NotEnoughText, Can);
  // The copy is switched on explicitly, so it appears even if the template is kept inactive.
  copy->SetActive(true);
}

// ---- Unlocked notice ---------------------------------------------------------------------

void CarSelectionScript::ShowUnlocked(const std::string& title, std::string_view line) {
  // Both texts are set before the notice reopens, so it never opens with the previous purchase's
  // words.
  refs::SetLabel(UnlockedTitle, title);
  refs::SetLabel(UnlockedLine, line);
  // Shown afresh, so its celebration plays again for a second purchase in a row.
  refs::SetActive(UnlockedNotice, false);
  refs::SetActive(UnlockedNotice, true);
}

}  // namespace fh
