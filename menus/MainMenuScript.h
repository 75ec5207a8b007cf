#pragma once
// The main menu: covers its controls with Loading for 5 s while it applies the stored quality and
// sound, then shows the menu items with the Cash and Diamond balances. Plays a one-time intro
// (four timed captions over AnimItems) on the first AnimationStart of an installation. Offers
// Play, the two store links and Exit; a store link that cannot be opened says so on screen.
//
// Store: "Quality" (1), "Sound" (0 on, 1 off), "MainMenuAnim" (0; 1 once the intro started),
// "Cash" (0), "Diamond" (0). Every field is scene configuration.
#include <iterator>

#include "kinds/QualityProfiles.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"

namespace fh {

class SoundSource;
class Text;

class MainMenuScript : public Behaviour {
  FH_BEHAVIOUR(MainMenuScript)
 public:
  static void Describe(ClassInfo<MainMenuScript>& c);

  GameObject* SoundOn = nullptr;   // marker while sound is on
  GameObject* SoundOff = nullptr;  // marker while sound is off
  GameObject* LowQ = nullptr;      // quality markers 1, 2, 3 (kQualityMarkers)
  GameObject* MedQ = nullptr;
  GameObject* HighQ = nullptr;
  SoundSource* MainenuSound = nullptr;  // the menu music
  // The four balance labels, written only through ShowBalances (the daily quests call it when a
  // reward is collected here).
  Text* CashText = nullptr;
  Text* CashTextShop = nullptr;
  Text* Diamondtext = nullptr;
  Text* DiamondTextShop = nullptr;
  GameObject* Loading = nullptr;        // covers the menu while it prepares or a scene loads
  GameObject* VipClub = nullptr;        // not touched by the menu
  GameObject* MainMenuItems = nullptr;  // every control of the main page
  GameObject* AnimItems = nullptr;      // the intro: animated objects and the caption
  GameObject* skipbtn = nullptr;        // the intro's skip control; not touched by the menu
  Text* DisplayText = nullptr;          // the intro caption; its object is shown and hidden
  // Shown when a store link could not be opened (no browser), with the address in its label.
  GameObject* LinkNotice = nullptr;
  Text* LinkNoticeText = nullptr;

  void MainStart();
  void AnimationStart();
  void SelectQuality(int val);
  void SelectSound(int val);
  void PlayBtnClicked();
  void AddCash(int Val);
  void AddDiamond(int Val);
  void MoreAppsBtn();
  void RateUsBtn();
  void ExitBtnClicked();
  // Shows `cash` in CashText and CashTextShop and `diamonds` in Diamondtext and DiamondTextShop.
  void ShowBalances(int cash, int diamonds);

 protected:
  void FirstRun() override;

 private:
  Sequence DisplayText1();
  void ShowCaption(bool shown);
  void ShowCash(int cash);
  void ShowDiamonds(int diamonds);
  void OpenStoreLink(bool moreApps);
  void ShowLinkNotice(const std::string& address);
  // Watches for a few seconds whether the opener reports the address failed after all.
  Sequence WatchLink(std::string address, int failedBefore);
};

// The marker of each quality level, in the order of kQualityProfiles (kinds/QualityProfiles.h).
inline constexpr GameObject* MainMenuScript::*kQualityMarkers[] = {&MainMenuScript::LowQ, &MainMenuScript::MedQ,
                                                                   &MainMenuScript::HighQ};
static_assert(std::size(kQualityMarkers) == kQualityLevelCount, "every quality level has its marker in the menu");

}  // namespace fh
