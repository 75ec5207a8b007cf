#pragma once
// The wolf shop: browse the wolves, buy them with Cash, choose one and go on to level selection;
// buy and choose hunting environments and buy skills with Diamonds. Wolves are 1..kWolfCoatCount
// (kinds/WolfCoats.h; "Bus" in store keys; wolf 1 is always owned), environments 1.., skills 0..4.
//
// Store: "SelectedBus" (1), "Bus<N>Status" (0 for sale, 1 owned), "TotalEnv" (1), "ENV" (1),
// "SkillPrice<i>" (the configured price), "SkillLocked<i+1>" (0; 1 bought), "Cash", "Diamond".
// Everything is read when the shop first runs and written back at once.
//
// Purchases never go into debt: the buy dialog's yes-handler tests the balance as
// BuyButtonClicked does, and every purchase refreshes both labels of its currency. Each purchase
// opens the unlocked notice (what was bought and how to use it; its object celebrates as it
// opens and closes itself), and a picked skill shows its line (kinds/Skills.h) in SkillLine.
#include <string>
#include <string_view>
#include <vector>

#include "kinds/WolfCoats.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"

namespace fh {

class Text;

class CarSelectionScript : public Behaviour {
  FH_BEHAVIOUR(CarSelectionScript)
 public:
  static void Describe(ClassInfo<CarSelectionScript>& c);

  GameObject* AnimalSelection = nullptr;  // the shop screen
  GameObject* LevelSelection = nullptr;   // the level selection screen
  Text* cashText = nullptr;
  Text* CashTextShop = nullptr;
  Text* DiamondText = nullptr;
  Text* DiamondTextShop = nullptr;
  GameObject* BuyButton = nullptr;  // shown while the shown wolf is for sale
  GameObject* Locked = nullptr;     // lock mark of the shown wolf
  Text* VehiclePriceText = nullptr;
  GameObject* CoinImage = nullptr;
  GameObject* BuyDialog = nullptr;
  GameObject* NotEnoughCashDialog = nullptr;
  GameObject* buyskillbtn = nullptr;
  Text* skillpricettext = nullptr;
  std::vector<int> skillprice;               // Diamonds, skill 0..4
  std::vector<GameObject*> skilllocked;      // lock mark, skill 0..4
  std::vector<int> WolfPrices;               // Cash, wolf N at N-1
  std::vector<GameObject*> Wolf;             // preview model, wolf N at N-1
  std::vector<GameObject*> BtnHighLight;     // wolf button highlight, wolf N at N-1
  std::vector<GameObject*> EnvLocked;        // lock mark, environment v at v-1
  std::vector<GameObject*> EnvHighLight;     // environment button highlight, v at v-1
  std::vector<int> EnvPrices;                // Diamonds, environment v at v-1
  GameObject* NotEnoughText = nullptr;       // template of the floating not-enough text
  GameObject* Can = nullptr;                 // the screen's root UI object
  Text* SkillLine = nullptr;                 // the picked skill's line
  GameObject* UnlockedNotice = nullptr;      // opened by every purchase
  Text* UnlockedTitle = nullptr;             // what was bought
  Text* UnlockedLine = nullptr;              // how to use it

  void PlayerTextureBtnClicked(int Val);
  void LeftButtonClicked();
  void RightButtonClicked();
  void BuyButtonClicked();
  void YesButtonClickedBuyDialog();
  void NoButtonClickedBuyDialog();
  void OkButtonNotEnoughCash();
  void SelectButtonClicked();
  void BackBtnClicked();
  void Gameplaystart();
  void EnvSelectionClicked(int val);
  void BuyEnvBtnClicked(int val);
  void checkskillstatus(int val);
  void skillunlock(int i);
  void buyskillbtnclicked();

  int CurrentBus() const { return currentBus; }

 protected:
  void FirstRun() override;

 private:
  void BusStatus(int busNumber);
  void HideAllVehicles();
  void HideAllHighlight();
  // Only wolf button `busNumber`'s highlight shown.
  void Highlight(int busNumber);
  void HideAllEnvHighlight();
  void HideEnvLocks();
  void ShowNotEnoughText();
  void ShowUnlocked(const std::string& title, std::string_view line);
  void SetCashLabels(int cash);
  void SetDiamondLabels(int diamonds);
  int WolfPrice(int n) const;

  int currentBus = 1;   // the wolf on display
  int currentMode = 1;  // the chosen environment, as read at start
  int totalEnv = 1;     // environments unlocked
  int skilln = 0;       // the selected skill
};

}  // namespace fh
