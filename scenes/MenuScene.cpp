// The menu scene as data. Sections:
//   [Layout]       colours, sizes and the scene's prices and texts
//   [Main page]    balances, Play, shop, daily containers' buttons, profile, tutorial, settings, links
//   [Intro]        AnimItems: caption, animation with its end, skip
//   [Shop]         wolves, environments, skills, dialogs, floating text
//   [Levels]       a button and a lock per level of the level table, the loading overlay
//   [Profile]      name field, flags, OK and Later
//   [Tutorial]     steps, hands, texts, OK and Skip
//   [Scene]        camera, backdrop and the order everything is drawn in
#include "scenes/MenuScene.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "menus/AnimationEnd.h"
#include "menus/CarSelectionScript.h"
#include "menus/Celebration.h"
#include "menus/EnterNameAndFlagScript.h"
#include "menus/FirstStartSteps.h"
#include "menus/FloatingText.h"
#include "menus/LevelSelectionScript.h"
#include "menus/LoadingScript.h"
#include "menus/MainMenuScript.h"
#include "menus/QualityNote.h"
#include "menus/SceneActions.h"
#include "menus/TextTyper.h"
#include "menus/TutorialScript.h"
#include "menus/VibrationSetting.h"
#include "progress/MixSettings.h"
#include "menus/Turntable.h"
#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/HideWhileShown.h"
#include "platform/InputField.h"
#include "platform/MusicScore.h"
#include "platform/SoundSource.h"
#include "art/Biome.h"
#include "art/LandscapeArt.h"
#include "daily/DailyQuestScript.h"
#include "daily/RealTimeScript.h"
#include "scenes/ControlsPage.h"
#include "scenes/DailyChest.h"
#include "scenes/DailyQuestPanel.h"
#include "scenes/LoadingOverlay.h"
#include "scenes/MixPanel.h"
#include "scenes/NightBackdrop.h"
#include "scenes/SceneKit.h"
#include "kinds/HuntingGrounds.h"
#include "kinds/Skills.h"
#include "kinds/WolfCoats.h"
#include "scenes/levels/LevelTable.h"

namespace fh {

namespace {

// ---- [Layout] -------------------------------------------------------------------------------

using namespace kit;  // the palette and the builders

constexpr float kIntroSeconds = 33.0f;  // the captions' 32 s and a second for the last one to sink in
constexpr std::uint32_t kMenuScoreSeed = 1;  // the menu's theme is composed from this seed

const std::array<Color, 6> kFlagColours = {Color::Rgb(40, 120, 60), Color::Rgb(40, 90, 170), Color::Rgb(150, 150, 160),
                                           Color::Rgb(230, 230, 240), Color::Rgb(230, 170, 40), Color::Rgb(40, 30, 80)};

// The main page's left column, top to bottom: the ways on; the handheld layout stands them in two
// columns of three, a thumb tall. The tutorial lights up copies of the first four where they stand.
struct WayOn {
  const char* name;
  const char* caption;
  Vec2 centre;  // from the page's left middle
  Vec2 size;
  Vec2 handheldCentre;
  Color colour;
  const char* icon;
  Color iconColour;
  float fontSize;
};
constexpr Color kWayGreen = Color::Rgb(60, 120, 60);
constexpr std::array<WayOn, 6> kWaysOn = {{
    {"PlayBtn", "PLAY", {170, 170}, {260, 80}, {150, 185}, kGreen, "play", kWhite, 36.0f},
    {"ShopBtn", "WOLF SHOP", {170, 80}, {260, 70}, {150, 55}, kWayGreen, "cart", kWhite, 26.0f},
    {"DailyQuestsBtn", "DAILY QUESTS", {170, 0}, {260, 60}, {150, -75}, Color::Rgb(70, 100, 150), "trophy", kGold, 26.0f},
    {"ChestBtn", "DAILY CHEST", {170, -70}, {260, 60}, {430, 185}, Color::Rgb(150, 110, 50), "chest", kGold, 26.0f},
    {"ProfileBtn", "PROFILE", {170, -140}, {260, 60}, {430, 55}, kWayGreen, "user", kWhite, 26.0f},
    {"TutorialBtn", "TUTORIAL", {170, -210}, {260, 60}, {430, -75}, kWayGreen, "flag", kWhite, 26.0f},
}};
constexpr Vec2 kHandheldWaySize{260, 110};

// A page's way back, at its top left.
RectTransform BackRect() { return Handheld(At({0, 1.0f}, {90, -50}, {140, 56}), At({0, 1.0f}, {100, -70}, {160, kThumb})); }

RectTransform WayOnRect(const WayOn& w) {
  return Handheld(At({0, 0.5f}, w.centre, w.size), At({0, 0.5f}, w.handheldCentre, kHandheldWaySize));
}
// In the handheld layout the settings are a panel of three rows (a caption left of its buttons),
// under the balances.
constexpr Vec2 kHandheldSettingsSize{590, 380};
RectTransform SettingsRect() {
  return Handheld(At({1.0f, 0.5f}, {-200, 20}, {340, 360}), At({1.0f, 0.5f}, {-315, 50}, kHandheldSettingsSize));
}
// The controls page's button, under the settings panel (whose bottom is 160 below the middle)
// and over the bottom row, 15 clear of each: a thumb's gap on a phone. In the handheld layout the
// bottom row stands at the left, under the ways on, so this one and VOLUME share the bottom right,
// under the settings panel.
RectTransform ControlsButtonRect() {
  return Handheld(At({1.0f, 0.5f}, {-200, -220}, {340, 90}), At({1.0f, 0.5f}, {-170, -210}, {275, kThumb}));
}
// Left of CONTROLS, clear of it and of the bottom row.
RectTransform VolumeButtonRect() {
  return Handheld(At({1.0f, 0.5f}, {-540, -220}, {300, 90}), At({1.0f, 0.5f}, {-470, -210}, {275, kThumb}));
}

// A settings row in the handheld layout: `row` (0 to 2) from the top, its caption at the left, its
// buttons in slots 0 to 2 right of it, 110 wide and 20 apart; rows 20 apart.
constexpr float kHandheldSettingsRowStep = kThumb + 20.0f;
constexpr float kHandheldSettingsSlotStep = 110.0f + 20.0f;
RectTransform HandheldSettingsCaption(int row) {
  return At({0.0f, 1.0f}, {95, -70 - kHandheldSettingsRowStep * static_cast<float>(row)}, {160, 40});
}
RectTransform HandheldSettingsButton(int row, int slot) {
  return At({0.0f, 1.0f},
            {255 + kHandheldSettingsSlotStep * static_cast<float>(slot), -70 - kHandheldSettingsRowStep * static_cast<float>(row)},
            {110, kThumb});
}

// A settings row: its caption, then ON and OFF, each with the marker shown while it is chosen.
// `top` is the caption's distance below the panel's top; the buttons stand 52 below it. In the
// handheld layout it is row `handheldRow`.
struct OnOffRow {
  Button* on;
  Button* off;
  GameObject* onMarker;
  GameObject* offMarker;
};
OnOffRow MakeOnOffRow(Engine& e, GameObject* settings, const std::string& name, const char* caption, float top,
                      int handheldRow) {
  Label(e, settings, name + "Label", Handheld(At({0.5f, 1.0f}, {0, -top}, {300, 36}), HandheldSettingsCaption(handheldRow)),
        caption, 26.0f);
  OnOffRow row{};
  row.on = MakeButton(e, settings, name + "OnBtn",
                      Handheld(At({0.5f, 1.0f}, {-60, -top - 52}, {110, 48}), HandheldSettingsButton(handheldRow, 0)), "ON",
                      kGrey, kSmallestText);
  row.onMarker = Mark(e, &row.on->Object(), "Marker", At({0.5f, 0.0f}, {0, -4}, {90, 6}), kMarker, false);
  row.off = MakeButton(e, settings, name + "OffBtn",
                       Handheld(At({0.5f, 1.0f}, {60, -top - 52}, {110, 48}), HandheldSettingsButton(handheldRow, 1)), "OFF",
                       kGrey, kSmallestText);
  row.offMarker = Mark(e, &row.off->Object(), "Marker", At({0.5f, 0.0f}, {0, -4}, {90, 6}), kMarker, false);
  return row;
}

Button* MakeWayOn(Engine& e, GameObject* page, const WayOn& w) {
  Button* b = MakeButton(e, page, w.name, WayOnRect(w), w.caption, w.colour, w.fontSize);
  AddIcon(e, b, w.icon, w.iconColour);
  return b;
}

struct Balances {
  Text* cash;
  Text* diamonds;
};

// The player's Cash and Diamonds at the top right, each after its icon.
Balances AddBalances(Engine& e, GameObject* page, const std::string& cashName, const std::string& diamondName) {
  GameObject* row = Ui(e, page, "Balances", At({1.0f, 1.0f}, {-170, -50}, {320, 60}));
  Mark(e, row, "CashIcon", At({0, 0.5f}, {24, 0}, {32, 32}), kGold, true, "cash");
  Text* cash = Label(e, row, cashName, At({0, 0.5f}, {105, 0}, {110, 40}), "0", 28.0f, kGold, TextAlign::Left);
  Mark(e, row, "DiamondIcon", At({0, 0.5f}, {184, 0}, {30, 30}), kDiamondBlue, true, "diamond");
  Text* diamonds = Label(e, row, diamondName, At({0, 0.5f}, {260, 0}, {100, 40}), "0", 28.0f, kDiamondBlue, TextAlign::Left);
  return {cash, diamonds};
}

struct Refs {
  Engine& e;
  GameObject* canvas = nullptr;
  GameObject* loading = nullptr;
  GameObject* mainItems = nullptr;
  GameObject* shop = nullptr;
  GameObject* levels = nullptr;
  GameObject* profile = nullptr;
  GameObject* tutorial = nullptr;
  GameObject* intro = nullptr;
  MainMenuScript* menu = nullptr;
  SceneActions* actions = nullptr;
  FirstStartSteps* firstStart = nullptr;
};

// ---- [Main page] ----------------------------------------------------------------------------

void BuildMainPage(Refs& r) {
  Engine& e = r.e;
  MainMenuScript* m = r.menu;
  GameObject* page = r.mainItems;

  // As wide as its word: the menu's backdrop keeps its trees out of this box.
  Label(e, page, "Title", At({0.5f, 1.0f}, {0, -60}, {360, 80}), "Fernhollow", 56.0f, kGold);
  // The game has no VIP offer: the object is there for the menu's data and never shown.
  m->VipClub = Mark(e, page, "VipClub", At({1.0f, 1.0f}, {-90, -150}, {140, 44}), kGold, false, "round");
  Label(e, m->VipClub, "Text", RectTransform::Stretch(), "VIP Club", kSmallestText, Color::Rgb(40, 30, 10));

  const Balances balances = AddBalances(e, page, "CashText", "Diamondtext");
  m->CashText = balances.cash;
  m->Diamondtext = balances.diamonds;

  // The left column: the ways on.
  std::array<Button*, kWaysOn.size()> ways{};
  for (std::size_t i = 0; i < kWaysOn.size(); ++i) ways[i] = MakeWayOn(e, page, kWaysOn[i]);
  ways[0]->Bind(m, &MainMenuScript::PlayBtnClicked);
  ways[1]->Bind(r.actions, &SceneActions::Show, r.shop).Bind(r.actions, &SceneActions::Hide, page);
  // The daily quest panel and the chest (ways[2], ways[3]) are built into their roots; their
  // buttons are bound there.
  ways[4]->Bind(r.actions, &SceneActions::Show, r.profile);
  ways[5]->Bind(r.actions, &SceneActions::Show, r.tutorial);

  // Settings: a button per quality level (kinds/QualityProfiles.h), sound on/off and vibration
  // on/off, each with its marker.
  GameObject* settings = Panel(e, page, "Settings", kPage, SettingsRect());
  Label(e, settings, "QualityLabel", Handheld(At({0.5f, 1.0f}, {0, -28}, {300, 36}), HandheldSettingsCaption(0)),
        "Graphics", 26.0f);
  static_assert(kQualityLevelCount <= 3, "the handheld settings panel has room for three quality buttons in a row");
  for (int q = 1; q <= kQualityLevelCount; ++q) {
    const float x = 105.0f * (static_cast<float>(q) - 0.5f * static_cast<float>(kQualityLevelCount + 1));
    Button* b = MakeButton(e, settings, "Quality" + std::to_string(q),
                           Handheld(At({0.5f, 1.0f}, {x, -80}, {95, 48}), HandheldSettingsButton(0, q - 1)),
                           std::string(QualityProfileOf(q).label), kGrey, kSmallestText);
    b->Bind(m, &MainMenuScript::SelectQuality, q);
    m->*kQualityMarkers[q - 1] = Mark(e, &b->Object(), "Marker", At({0.5f, 0.0f}, {0, -4}, {80, 6}), kMarker, false);
  }
  // Over the settings, on a machine without a graphics card: why the levels look alike. In the
  // handheld layout, whose settings reach up to the balances, at the top left over the ways on.
  GameObject* note = Panel(e, page, "QualityNote", kPage,
                           Handheld(At({1.0f, 0.5f}, {-220, 240}, {420, 64}), At({0.0f, 1.0f}, {270, -60}, {500, 64})));
  note->GetComponent<Image>()->raycastTarget = false;
  Label(e, note, "Text", RectTransform::Stretch(4.0f), "No graphics card found:\nMED and HIGH only draw farther.",
        kSmallestText, kLight);
  note->SetActive(false);
  settings->AddComponent<QualityNote>()->Note = note;
  const OnOffRow sound = MakeOnOffRow(e, settings, "Sound", "Sound", 138, 1);
  sound.on->Bind(m, &MainMenuScript::SelectSound, 0);
  sound.off->Bind(m, &MainMenuScript::SelectSound, 1);
  m->SoundOn = sound.onMarker;
  m->SoundOff = sound.offMarker;
  auto* vibration = settings->AddComponent<VibrationSetting>();
  const OnOffRow vibrate = MakeOnOffRow(e, settings, "Vibration", "Vibration", 248, 2);
  vibrate.on->Bind(vibration, &VibrationSetting::SelectVibration, 0);
  vibrate.off->Bind(vibration, &VibrationSetting::SelectVibration, 1);
  vibration->VibrationOn = vibrate.onMarker;
  vibration->VibrationOff = vibrate.offMarker;

  // The bottom row: the store links and Exit; in the handheld layout under the ways on.
  auto bottomRow = [](float x, float handheldX) {
    return Handheld(At({0.5f, 0.0f}, {x, 50}, {200, 56}), At({0.0f, 0.0f}, {handheldX, 70}, {172, kThumb}));
  };
  MakeButton(e, page, "MoreAppsBtn", bottomRow(-220, 106), "MORE APPS", kGrey, kSmallestText)->Bind(m, &MainMenuScript::MoreAppsBtn);
  MakeButton(e, page, "RateUsBtn", bottomRow(0, 296), "RATE US", kGrey, kSmallestText)->Bind(m, &MainMenuScript::RateUsBtn);
  MakeButton(e, page, "ExitBtn", bottomRow(220, 486), "EXIT", kRed, kSmallestText)->Bind(m, &MainMenuScript::ExitBtnClicked);

  // Told when a store link finds no browser to open it.
  m->LinkNotice = Panel(e, page, "LinkNotice", kCover);
  Panel(e, m->LinkNotice, "Box", kDialog, Handheld(Centre({0, 0}, {760, 300}), Centre({0, 0}, {760, 380})));
  m->LinkNoticeText =
      Label(e, m->LinkNotice, "Text", Handheld(Centre({0, 40}, {720, 160}), Centre({0, 60}, {720, 160})), "", 26.0f);
  MakeButton(e, m->LinkNotice, "OkBtn", Handheld(Centre({0, -95}, {160, 60}), Centre({0, -110}, {220, kThumb})), "OK")
      ->Bind(r.actions, &SceneActions::Hide, m->LinkNotice);
  m->LinkNotice->SetActive(false);
}

// ---- [Intro] ----------------------------------------------------------------------------------

// The intro's end and its skip do the same: the menu comes back, the intro goes, and a new
// player is asked for a profile; the tutorial follows when the profile closes.
std::vector<Binding> IntroExit(const Refs& r, AnimationEnd* end) {
  return {Binding::To(end, &AnimationEnd::AnimEnd), Binding::To(r.actions, &SceneActions::Hide, r.intro),
          Binding::To(r.firstStart, &FirstStartSteps::IntroEnded)};
}

void BuildIntro(Refs& r) {
  Engine& e = r.e;
  GameObject* intro = r.intro;
  // It covers the menu and takes its presses.
  intro->AddComponent<Image>(kNightSky);

  GameObject* anim = Ui(e, intro, "IntroAnimation", RectTransform::Stretch());
  auto* end = anim->AddComponent<AnimationEnd>();
  NightBackdrop(e, anim);
  // A band of shade under the captions, so the typed words read over the ridge.
  Mark(e, anim, "CaptionShade", At({0.5f, 0.0f}, {0, 140}, {1500, 120}), Color::Rgb(0, 0, 0, 0.45f), true, "shadow");

  auto controller = std::make_shared<AnimatorController>();
  AnimationClip clip{"Intro", kIntroSeconds, false, {}};
  for (const Binding& b : IntroExit(r, end)) clip.events.push_back({kIntroSeconds, b});
  controller->AddClip(std::move(clip));
  controller->SetDefaultClip("Intro");
  anim->AddComponent<Animator>(controller);

  Text* caption = Label(e, intro, "DisplayText", At({0.5f, 0.0f}, {0, 140}, {1100, 70}), "", 36.0f);
  auto* typer = caption->Object().AddComponent<TextTyper>();
  typer->letterPause = 0.05f;
  r.menu->DisplayText = caption;

  Button* skip = MakeButton(e, intro, "SkipBtn", Handheld(At({1.0f, 1.0f}, {-100, -50}, {160, 56}), At({1.0f, 1.0f}, {-110, -70}, {180, kThumb})),
                            "SKIP", kGrey, kSmallestText);
  for (const Binding& b : IntroExit(r, end)) skip->onClick.push_back(b);
  r.menu->skipbtn = &skip->Object();
}

// ---- [Shop] -----------------------------------------------------------------------------------

// A small picture of a hunting ground: the front end's shot of it, under the slot's name;
// presses go to the slot.
void EnvPreview(Engine& e, GameObject* parent, const HuntingGround& ground) {
  Mark(e, parent, "Preview", Handheld(Centre({0, -14}, {136, 72}), Centre({0, 20}, {150, 72})), kWhite, true,
       "shot:" + std::string(ground.shot));
}

// One slot per hunting ground, side by side in a box at the page's right edge, as wide as its
// slots. Three fit between the edge and the wolf's browse arrow; a slot cannot narrow (its name,
// its picture and its buy control keep their sizes).
void BuildEnvironments(Engine& e, GameObject* shop, CarSelectionScript* s) {
  static_assert(kHuntingGroundCount <= 3,
                "the shop's ground box has room for three slots right of the browse arrow: make room before adding a ground");
  const int n = kHuntingGroundCount;
  const float step = 172.0f;
  const float width = step * static_cast<float>(n) + 4.0f;
  // The handheld layout's slots are a thumb's gap apart, tall enough for a thumb-sized buy
  // control under the name; the box stands at the top right, under the balances.
  const float handheldStep = 200.0f;
  const float handheldWidth = handheldStep * static_cast<float>(n);
  GameObject* box = Panel(e, shop, "Environments", kPage,
                          Handheld(At({1.0f, 0.5f}, {-10.0f - 0.5f * width, 130}, {width, 190}),
                                   At({1.0f, 1.0f}, {-20.0f - 0.5f * handheldWidth, -240}, {handheldWidth, 240})));
  Label(e, box, "Title",
        Handheld(At({0.5f, 1.0f}, {0, -22}, {width - 30.0f, 32}), At({0.5f, 1.0f}, {0, -24}, {handheldWidth - 30.0f, 32})),
        "Hunting grounds", kSmallestText);
  s->EnvLocked.assign(static_cast<std::size_t>(n), nullptr);
  s->EnvHighLight.assign(static_cast<std::size_t>(n), nullptr);
  // Slots are added last to first, so that slot v is drawn (and pressed) above slot v+1: the
  // cover that slot v's lock lays over slot v+1's buy control keeps environments unlocking in
  // order, and a lock over a slot keeps its selection closed.
  for (int v = n; v >= 1; --v) {
    const float x = step * (static_cast<float>(v - 1) - 0.5f * static_cast<float>(n - 1));
    const float handheldX = handheldStep * (static_cast<float>(v - 1) - 0.5f * static_cast<float>(n - 1));
    const auto i = static_cast<std::size_t>(v - 1);
    const HuntingGround& ground = kHuntingGrounds[i];
    GameObject* slot = Ui(e, box, "Env" + std::to_string(v),
                          Handheld(Centre({x, -20}, {166, 120}), Centre({handheldX, -22}, {handheldStep - 20.0f, 180})));
    // The highlight lies under the select control: a gold frame round the chosen ground.
    s->EnvHighLight[i] = Mark(e, slot, "Highlight", RectTransform::Stretch(-4.0f), kMarker, false, "panel");
    Button* select = MakeButton(e, slot, "Select", RectTransform::Stretch(), "", Color::Rgb(50, 90, 60));
    select->Bind(s, &CarSelectionScript::EnvSelectionClicked, v);
    Label(e, &select->Object(), "Name", At({0.5f, 1.0f}, {0, -19}, {162, 32}), std::string(ground.name), kSmallestText);
    EnvPreview(e, &select->Object(), ground);
    // The lock lies over the select control (a later sibling) and takes its presses.
    // Lighter than other locks, so the ground's preview shows through.
    GameObject* lock = Panel(e, slot, "Lock", kLock.WithAlpha(0.6f));
    s->EnvLocked[i] = lock;
    Mark(e, lock, "Padlock", At({0.5f, 1.0f}, {0, -52}, {30, 30}), kLight, true, "lock");
    if (ground.price > 0) {
      Button* buy = MakeButton(e, lock, "BuyEnv",
                               Handheld(At({0.5f, 0.0f}, {0, 26}, {130, 40}), At({0.5f, 0.0f}, {0, 60}, {150, kThumb})),
                               std::to_string(ground.price), kBlue, kSmallestText);
      AddIcon(e, buy, "diamond", kDiamondBlue);
      buy->Bind(s, &CarSelectionScript::BuyEnvBtnClicked, v);
    }
    if (v < n) {
      // Opaque, so the price under it does not show through its words; tall enough to hide the
      // next slot's padlock and picture whole, leaving its name.
      GameObject* cover = Panel(e, lock, "NextCover", Color::Rgb(30, 30, 34),
                                Handheld(At({0.5f, 0.0f}, {step, 44}, {150, 84}), At({0.5f, 0.0f}, {handheldStep, 73}, {176, 142})));
      Label(e, cover, "Text", RectTransform::Stretch(), "unlock\nin order", kSmallestText, kLight);
    }
  }
}

// One button per skill of kinds/Skills.h, the picked skill's line under them, and its buy control.
void BuildSkills(Engine& e, GameObject* shop, CarSelectionScript* s) {
  static_assert(kSkillCount == 5, "the shop's skill box holds five buttons: make room before adding a skill");
  // Its bottom stays a thumb's gap above the wolf buttons' row (whose top is 255 below the
  // middle). In the handheld layout: under the hunting grounds, the picked skill's line and the
  // buy control under the skills' row.
  GameObject* box = Panel(e, shop, "Skills", kPage,
                          Handheld(At({1.0f, 0.5f}, {-270, -121}, {520, 252}), At({1.0f, 0.0f}, {-320, 180}, {600, 330})));
  Label(e, box, "Title", Handheld(At({0.5f, 1.0f}, {0, -22}, {490, 32}), At({0.5f, 1.0f}, {0, -24}, {570, 32})), "Skills",
        kSmallestText);
  for (int i = 0; i < kSkillCount; ++i) {
    const Skill& skill = kSkills[i];
    s->skillprice.push_back(skill.price);
    const float handheldX = (kThumb + 20.0f) * static_cast<float>(i - 2);
    Button* b = MakeButton(e, box, "Skill" + std::to_string(i),
                           Handheld(At({0.5f, 1.0f}, {-204.0f + 102.0f * static_cast<float>(i), -90}, {96, 96}),
                                    Centre({handheldX, 65}, {kThumb, kThumb})),
                           std::string(skill.name), Color::Rgb(70, 80, 110), kSmallestText);
    AddIcon(e, b, std::string(skill.icon), kGold);
    b->Bind(s, &CarSelectionScript::checkskillstatus, i).Bind(s, &CarSelectionScript::skillunlock, i);
    // Skill 0 comes with every wolf: its lock is never shown.
    s->skilllocked.push_back(Mark(e, &b->Object(), "Lock", At({1.0f, 1.0f}, {-12, -12}, {22, 22}), kLight, i != 0, "lock"));
  }
  s->SkillLine = Label(e, box, "Line", Handheld(At({0.5f, 1.0f}, {0, -162}, {500, 32}), Centre({0, -12}, {570, 32})),
                       "Tap a skill to see what it is.", kSmallestText, kLight);
  Button* buy = MakeButton(e, box, "BuySkill",
                           Handheld(At({0.5f, 0.0f}, {0, 32}, {200, 44}), At({0.5f, 0.0f}, {0, 62}, {240, kThumb})), "", kBlue,
                           kSmallestText);
  buy->Bind(s, &CarSelectionScript::buyskillbtnclicked);
  buy->Object().SetActive(false);
  s->buyskillbtn = &buy->Object();
  s->skillpricettext = Label(e, &buy->Object(), "Price", At({0.5f, 0.5f}, {-15, 0}, {120, 40}), "", kSmallestText);
  Mark(e, &buy->Object(), "DiamondIcon", At({0.5f, 0.5f}, {60, 0}, {24, 24}), kDiamondBlue, true, "diamond");
}

// A shop dialog: its controls stand 60 below the middle, or `kDialogButtonsHandheldY` in the
// handheld layout.
constexpr float kDialogButtonsHandheldY = -80.0f;
GameObject* Dialog(Engine& e, GameObject* parent, const std::string& name, const std::string& text) {
  GameObject* cover = Panel(e, parent, name, kCover);
  Panel(e, cover, "Box", kDialog, Handheld(Centre({0, 0}, {520, 260}), Centre({0, 0}, {560, 320})));
  Label(e, cover, "Text", Handheld(Centre({0, 50}, {480, 80}), Centre({0, 60}, {480, 80})), text, 30.0f);
  cover->SetActive(false);
  return cover;
}

// What a purchase unlocked and how to use it, with a burst of stars as it opens. Above the wolf
// preview, between the browse arrows and under the title; it lets presses through and goes by
// itself, so the shop carries on under it.
void BuildUnlockedNotice(Engine& e, GameObject* shop, CarSelectionScript* s) {
  GameObject* notice = Panel(e, shop, "UnlockedNotice", kDialog,
                             Handheld(Centre({-300, 190}, {520, 140}), At({0.5f, 1.0f}, {-300, -200}, {520, 150})));
  notice->GetComponent<Image>()->sprite = "panel";
  notice->GetComponent<Image>()->raycastTarget = false;
  auto* celebration = notice->AddComponent<Celebration>();
  GameObject* sparks = Ui(e, notice, "Sparks", At({0.5f, 1.0f}, {0, -35}, {10, 10}));
  celebration->Sparks = sparks;
  // The score's short phrase of something won, over the music.
  celebration->Sting = notice->AddComponent<SoundSource>("sting_unlock");
  celebration->Sting->bus = SoundBus::Music;
  constexpr int kStars = 10;
  for (int i = 0; i < kStars; ++i) {
    const float angle = 6.2831853f * static_cast<float>(i) / kStars;
    Mark(e, sparks, "Star" + std::to_string(i), Centre({std::cos(angle) * 120.0f, std::sin(angle) * 30.0f}, {24, 24}),
         i % 2 ? kGold : kDiamondBlue, true, "star");
  }
  s->UnlockedTitle = Label(e, notice, "Title", At({0.5f, 1.0f}, {0, -35}, {500, 40}), "", 30.0f, kGold);
  s->UnlockedTitle->bold = true;
  s->UnlockedLine = Label(e, notice, "Line", At({0.5f, 0.0f}, {0, 40}, {500, 64}), "", kSmallestText);
  notice->SetActive(false);
  s->UnlockedNotice = notice;
}

void BuildShop(Refs& r) {
  Engine& e = r.e;
  GameObject* shop = r.shop;
  auto* s = shop->AddComponent<CarSelectionScript>();
  s->AnimalSelection = shop;
  s->LevelSelection = r.levels;
  s->Can = shop;
  for (const WolfCoat& wolf : kWolfCoats) s->WolfPrices.push_back(wolf.price);
  for (const HuntingGround& ground : kHuntingGrounds) s->EnvPrices.push_back(ground.price);

  // The preview: a stand where the menu camera looks, turning slowly, with one model per wolf on
  // it ("wolf1", "wolf2", ...: its coat's marks, in its coat); the shop shows the picked one.
  GameObject* preview = e.CreateObject("WolfPreview", shop);
  GameObject* stand = e.CreateObject("Turntable", preview);
  stand->SetPosition({-0.9f, 0.0f, 0.0f});
  auto* turntable = stand->AddComponent<Turntable>();
  turntable->Angle = 215.0f;  // three quarters toward the camera as the shop opens
  kit::Prop(e, stand, "Plinth", Shape::Cylinder, {2.3f, 0.08f, 2.3f}, Color::Rgb(70, 64, 58), {-0.9f, 0.04f, 0.0f});
  for (int n = 1; n <= kWolfCoatCount; ++n) {
    GameObject* wolf = kit::Prop(e, stand, "Wolf" + std::to_string(n), Shape::Model, {1.3f, 1.3f, 2.1f},
                                 WolfCoatOf(n).color, {-0.9f, 0.73f, 0.0f}, 0, WolfCoatModel(n));
    s->Wolf.push_back(wolf);
  }

  Label(e, shop, "Title", At({0.5f, 1.0f}, {0, -45}, {500, 60}), "Wolf Shop", 44.0f, kGold);
  const Balances balances = AddBalances(e, shop, "CashTextShop", "DiamondTextShop");
  Text* cash = balances.cash;
  Text* diamonds = balances.diamonds;
  r.menu->CashTextShop = cash;
  r.menu->DiamondTextShop = diamonds;
  s->CashTextShop = cash;
  s->DiamondTextShop = diamonds;
  s->cashText = r.menu->CashText;
  s->DiamondText = r.menu->Diamondtext;

  MakeButton(e, shop, "BackBtn", BackRect(), "BACK", kGrey, kSmallestText)
      ->Bind(s, &CarSelectionScript::BackBtnClicked)
      .Bind(r.actions, &SceneActions::Hide, shop)
      .Bind(r.actions, &SceneActions::Show, r.mainItems);

  // The shown wolf: arrows, lock, price and the buy control (which asks first), select.
  // In the handheld layout the wolf buttons stand in two rows at the bottom left, under the
  // preview; the price, buy and select stand in a column between the left arrow and the wolf
  // (its stand is left of the canvas's middle, and keeps 170 units clear there on the narrowest
  // canvas), so none covers it; the right half holds the grounds and the skills.
  MakeButton(e, shop, "LeftArrow", Handheld(At({0, 0.5f}, {70, 60}, {80, 100}), At({0, 0.5f}, {80, 60}, {110, 140})), "<", kGrey,
             40.0f)
      ->Bind(s, &CarSelectionScript::LeftButtonClicked);
  MakeButton(e, shop, "RightArrow", Handheld(At({0.5f, 0.5f}, {40, 60}, {80, 100}), At({0.5f, 0.5f}, {20, 60}, {110, 140})), ">",
             kGrey, 40.0f)
      ->Bind(s, &CarSelectionScript::RightButtonClicked);
  s->Locked = Mark(e, shop, "Locked", At({0.5f, 0.5f}, {-300, 200}, {50, 50}), kLight, false, "lock");
  s->CoinImage = Mark(e, shop, "CoinImage", Handheld(At({0.5f, 0.5f}, {-375, -70}, {30, 30}), At({0, 0.5f}, {175, 165}, {30, 30})),
                      kGold, false, "cash");
  s->VehiclePriceText =
      Label(e, shop, "VehiclePriceText", Handheld(At({0.5f, 0.5f}, {-270, -70}, {140, 40}), At({0, 0.5f}, {270, 165}, {140, 40})), "",
            30.0f, kGold, TextAlign::Left);
  Button* buy = MakeButton(e, shop, "BuyButton",
                           Handheld(At({0.5f, 0.5f}, {-300, -130}, {180, 60}), At({0, 0.5f}, {245, 75}, {170, kThumb})), "BUY",
                           kBlue);
  buy->Object().SetActive(false);
  s->BuyButton = &buy->Object();
  MakeButton(e, shop, "SelectBtn", Handheld(At({0.5f, 0.5f}, {-300, -210}, {220, 64}), At({0, 0.5f}, {245, -45}, {170, kThumb})),
             "SELECT", kGreen, 30.0f)
      ->Bind(s, &CarSelectionScript::SelectButtonClicked);

  // The wolf buttons, with their highlights, in one row centred at the bottom: 120 apart while
  // they fit across the canvas with a margin, closer when there are more. In the handheld layout
  // two rows of five at the bottom left.
  static_assert(kWolfCoatCount <= 12, "the shop's wolf row has room for twelve buttons wide enough for a name");
  static_assert(kWolfCoatCount <= 10, "the handheld shop has room for two rows of five wolf buttons");
  const float wolfStep = std::min(120.0f, 1240.0f / static_cast<float>(kWolfCoatCount));
  constexpr int kHandheldWolvesPerRow = 5;
  constexpr float kHandheldWolfStep = 140.0f;
  GameObject* row = Ui(e, shop, "WolfButtons",
                       Handheld(At({0.5f, 0.0f}, {0, 60}, {wolfStep * kWolfCoatCount, 90}),
                                At({0.0f, 0.0f}, {20.0f + 0.5f * kHandheldWolfStep * kHandheldWolvesPerRow, 130},
                                   {kHandheldWolfStep * kHandheldWolvesPerRow, 240})));
  for (int n = 1; n <= kWolfCoatCount; ++n) {
    const float x = wolfStep * (static_cast<float>(n - 1) - 0.5f * static_cast<float>(kWolfCoatCount - 1));
    const int column = (n - 1) % kHandheldWolvesPerRow;
    const int line = (n - 1) / kHandheldWolvesPerRow;
    const Vec2 handheld{kHandheldWolfStep * (static_cast<float>(column) - 0.5f * (kHandheldWolvesPerRow - 1)),
                        60.0f - 120.0f * static_cast<float>(line)};
    Button* b = MakeButton(e, row, "Wolf" + std::to_string(n) + "Btn",
                           Handheld(Centre({x, 0}, {wolfStep - 10.0f, 80}), Centre(handheld, {kHandheldWolfStep - 20.0f, kThumb})),
                           std::string(WolfCoatOf(n).name), WolfCoatOf(n).color, kSmallestText);
    b->Bind(s, &CarSelectionScript::PlayerTextureBtnClicked, n);
    s->BtnHighLight.push_back(Mark(e, &b->Object(), "Highlight", At({0.5f, 0.0f}, {0, -6}, {wolfStep - 20.0f, 6}), kMarker, false));
  }

  BuildEnvironments(e, shop, s);
  BuildSkills(e, shop, s);

  // Dialogs last, over the page. The buy control asks first; the dialog's Yes tests the balance.
  s->BuyDialog = Dialog(e, shop, "BuyDialog", "Buy this wolf?");
  buy->Bind(r.actions, &SceneActions::Show, s->BuyDialog);
  auto dialogButton = [](float x) {
    return Handheld(Centre({x, -60}, {160, 60}), Centre({x * 1.1f, kDialogButtonsHandheldY}, {200, kThumb}));
  };
  MakeButton(e, s->BuyDialog, "YesBtn", dialogButton(-100), "YES", kGreen)->Bind(s, &CarSelectionScript::YesButtonClickedBuyDialog);
  MakeButton(e, s->BuyDialog, "NoBtn", dialogButton(100), "NO", kRed)->Bind(s, &CarSelectionScript::NoButtonClickedBuyDialog);
  s->NotEnoughCashDialog = Dialog(e, shop, "NotEnoughCashDialog", "Not enough Cash!");
  MakeButton(e, s->NotEnoughCashDialog, "OkBtn", dialogButton(0), "OK")->Bind(s, &CarSelectionScript::OkButtonNotEnoughCash);

  // Left of the middle, between the two browse arrows (the right one starts at the middle), so
  // its rise passes neither.
  BuildUnlockedNotice(e, shop, s);

  Text* floating = Label(e, shop, "NotEnoughText", Handheld(Centre({-220, 40}, {420, 60}), Centre({-260, 40}, {420, 60})),
                         "Not enough Diamonds!", 36.0f, kRed);
  floating->Object().AddComponent<FloatingText>();
  floating->Object().SetActive(false);
  s->NotEnoughText = &floating->Object();
}

// ---- [Levels] ---------------------------------------------------------------------------------

void BuildLevels(Refs& r) {
  Engine& e = r.e;
  GameObject* page = r.levels;
  page->AddComponent<Image>(kPage);
  auto* ls = page->AddComponent<LevelSelectionScript>();
  Label(e, page, "Title", At({0.5f, 1.0f}, {0, -60}, {600, 70}), "Choose a hunt", 44.0f, kGold);
  ls->GroundText = Label(e, page, "Ground", At({0.5f, 1.0f}, {0, -115}, {600, 36}), "", kSmallestText, kLight);
  // Rows of five from the top of the page; three rows fit above its bottom edge.
  static_assert(kHuntLevelCount <= 15, "the level page has room for three rows of five level buttons");
  for (int level = 1; level <= kHuntLevelCount; ++level) {
    const int col = (level - 1) % 5;
    const int line = (level - 1) / 5;
    const RectTransform rect =
        Centre({-360.0f + 180.0f * static_cast<float>(col), 90.0f - 180.0f * static_cast<float>(line)}, {150, 150});
    const std::string number = std::to_string(level);
    // Its number above what the level asks, in a few words; a tick once it was completed.
    Button* b = MakeButton(e, page, "Level" + number, rect, "", Color::Rgb(60, 120, 60));
    Label(e, &b->Object(), "Text", At({0.5f, 1.0f}, {0, -42}, {140, 60}), number, 48.0f);
    Label(e, &b->Object(), "Objective", At({0.5f, 0.0f}, {0, 38}, {140, 64}), std::string(kHuntLevels[level - 1].brief),
          kSmallestText);
    ls->done.push_back(Mark(e, &b->Object(), "Done", At({1.0f, 1.0f}, {-22, -22}, {32, 32}), kGold, false, "check"));
    b->Bind(ls, &LevelSelectionScript::LevelButtonClicked, level);
    // The lock lies over its button (the next sibling) and takes its presses.
    // Opaque, so the level's words do not show through round the padlock; its number stands
    // under the padlock.
    GameObject* lock = Panel(e, page, "Lock" + number, kLock.WithAlpha(1.0f), rect);
    lock->GetComponent<Image>()->sprite = "panel";
    Mark(e, lock, "Padlock", Centre({0, 22}, {50, 50}), kLight, true, "lock");
    Label(e, lock, "Number", Centre({0, -34}, {140, 50}), number, 40.0f, kLight);
    ls->locks.push_back(lock);
  }
  MakeButton(e, page, "BackBtn", BackRect(), "BACK", kGrey, kSmallestText)
      ->Bind(r.actions, &SceneActions::Hide, page)
      .Bind(r.actions, &SceneActions::Show, r.shop);
  // The loading overlay covers the 5 s before the hunt starts.
  GameObject* overlay = BuildLoadingOverlay(e, page);
  ls->Loading = overlay;
  page->SetActive(false);
}

// ---- [Profile] --------------------------------------------------------------------------------

void BuildProfile(Refs& r) {
  Engine& e = r.e;
  GameObject* panel = r.profile;
  panel->AddComponent<Image>(kCover);
  auto* p = panel->AddComponent<EnterNameAndFlagScript>();
  p->Handler = r.menu;
  // The handheld layout's box is as tall as the screen leaves it, for a field, flags and buttons
  // a thumb tall.
  Panel(e, panel, "Box", kDialog, Handheld(Centre({0, 0}, {720, 480}), Centre({0, 0}, {800, 660})));
  Label(e, panel, "Title", Handheld(Centre({0, 190}, {600, 60}), Centre({0, 280}, {600, 60})), "Your pack", 40.0f, kGold);
  Label(e, panel, "NameLabel", Handheld(Centre({0, 120}, {600, 40}), Centre({0, 220}, {600, 40})), "Name", 26.0f);
  GameObject* field = Panel(e, panel, "NameField", Color::Rgb(235, 235, 230),
                            Handheld(Centre({0, 70}, {460, 56}), Centre({0, 145}, {500, kThumb})));
  auto* input = field->AddComponent<InputField>("Enter your name", 16);
  input->textColor = Color::Rgb(20, 20, 20);
  p->InputField = field;
  Label(e, panel, "FlagLabel", Handheld(Centre({0, 0}, {600, 40}), Centre({0, 55}, {600, 40})), "Flag", 26.0f);
  static_assert(kFlagColours.size() <= 6, "the handheld profile box has room for six flags in a row");
  for (int i = 0; i < static_cast<int>(kFlagColours.size()); ++i) {
    const float handheldX = (kThumb + 20.0f) * (static_cast<float>(i) - 0.5f * static_cast<float>(kFlagColours.size() - 1));
    GameObject* flag = Panel(e, panel, "Flag" + std::to_string(i), kFlagColours[static_cast<std::size_t>(i)],
                             Handheld(Centre({-250.0f + 100.0f * static_cast<float>(i), -70}, {80, 56}),
                                      Centre({handheldX, -35}, {kThumb, kThumb})));
    flag->AddComponent<Button>()->Bind(p, &EnterNameAndFlagScript::EnterNamesFlags, i);
    p->Flags.push_back(Mark(e, flag, "Marker", At({0.5f, 0.0f}, {0, -8}, {70, 6}), kMarker, false));
  }
  Button* ok = MakeButton(e, panel, "OKBtn", Handheld(Centre({-100, -180}, {170, 60}), Centre({-120, -190}, {200, kThumb})),
                          "OK", kGreen);
  ok->Bind(p, &EnterNameAndFlagScript::OkBtnClicked).Bind(r.firstStart, &FirstStartSteps::ProfileClosed);
  ok->SetInteractable(false);
  p->OKBtn = &ok->Object();
  MakeButton(e, panel, "LaterBtn", Handheld(Centre({100, -180}, {170, 60}), Centre({120, -190}, {200, kThumb})), "LATER", kGrey)
      ->Bind(r.firstStart, &FirstStartSteps::ProfileClosed);
  panel->SetActive(false);
}

// ---- [Tutorial] -------------------------------------------------------------------------------

constexpr float kFrameGap = 6.0f;    // between a lit-up control and its frame
constexpr float kFrameWidth = 6.0f;  // of the frame's bars

// The four pieces of a full-screen dim that leave `hole` clear: above, below, left, right, in
// each layout `hole` has a placement for.
std::array<std::pair<std::string, RectTransform>, 4> DimAround(const RectTransform& hole) {
  // The pieces round a hole anchored at `a` (one point), centred `c` from it, `size` large.
  auto around = [](Vec2 a, Vec2 c, Vec2 size) {
    const Vec2 h = size * 0.5f;
    // Stretched pieces: each spans from the canvas edge to the hole's edge (offsets from its anchors).
    auto piece = [](Vec2 minAnchor, Vec2 maxAnchor, Vec2 offsetMin, Vec2 offsetMax) {
      RectTransform r = RectTransform::Stretch();
      r.anchorMin = minAnchor;
      r.anchorMax = maxAnchor;
      r.sizeDelta = offsetMax - offsetMin;
      r.anchoredPosition = (offsetMin + offsetMax) * 0.5f;
      return r;
    };
    // The side pieces reach a little under the top and bottom ones: edges that only met would
    // leave a light seam across the screen where the renderer smooths them.
    constexpr float kSeam = 2.0f;
    return std::array<RectTransform, 4>{
        piece({0, a.y}, {1, 1}, {0, c.y + h.y}, {0, 0}), piece({0, 0}, {1, a.y}, {0, 0}, {0, c.y - h.y}),
        piece({0, a.y}, {a.x, a.y}, {0, c.y - h.y - kSeam}, {c.x - h.x, c.y + h.y + kSeam}),
        piece({a.x, a.y}, {1, a.y}, {c.x + h.x, c.y - h.y - kSeam}, {0, c.y + h.y + kSeam})};
  };
  std::array<RectTransform, 4> pieces = around(hole.anchorMin, hole.anchoredPosition, hole.sizeDelta);
  if (hole.handheld) {
    const auto handheld = around(hole.handheld->anchorMin, hole.handheld->anchoredPosition, hole.handheld->sizeDelta);
    for (std::size_t i = 0; i < pieces.size(); ++i) pieces[i].SetHandheld(handheld[i]);
  }
  return {{{"DimAbove", pieces[0]}, {"DimBelow", pieces[1]}, {"DimLeft", pieces[2]}, {"DimRight", pieces[3]}}};
}

// Four gold bars just outside `rect`, on an object as large as the frame.
GameObject* SpotlightFrame(Engine& e, GameObject* parent, const std::string& name, const RectTransform& rect) {
  RectTransform outer = rect;
  const Vec2 out{2.0f * (kFrameGap + kFrameWidth), 2.0f * (kFrameGap + kFrameWidth)};
  outer.sizeDelta += out;
  if (outer.handheld) outer.handheld->sizeDelta += out;
  GameObject* frame = Ui(e, parent, name, outer);
  // The bars stretch along the frame's sides, whichever layout places it.
  auto bar = [&](const char* side, Vec2 minAnchor, Vec2 maxAnchor, Vec2 offset, Vec2 size) {
    RectTransform r = RectTransform::Stretch();
    r.anchorMin = minAnchor;
    r.anchorMax = maxAnchor;
    r.anchoredPosition = offset;
    r.sizeDelta = size;
    Mark(e, frame, side, r, kMarker, true);
  };
  bar("Top", {0, 1}, {1, 1}, {0, -0.5f * kFrameWidth}, {0, kFrameWidth});
  bar("Bottom", {0, 0}, {1, 0}, {0, 0.5f * kFrameWidth}, {0, kFrameWidth});
  bar("Left", {0, 0}, {0, 1}, {0.5f * kFrameWidth, 0}, {kFrameWidth, 0});
  bar("Right", {1, 0}, {1, 1}, {-0.5f * kFrameWidth, 0}, {kFrameWidth, 0});
  frame->SetActive(false);
  return frame;
}

void BuildTutorial(Refs& r) {
  Engine& e = r.e;
  GameObject* root = r.tutorial;
  // The root takes every press, so only the tutorial's own controls answer; the dim lies in
  // pieces round the settings, so the last step can light them up where they are.
  root->AddComponent<Image>(Color::Rgb(0, 0, 0, 0.0f));
  const RectTransform settingsRect = SettingsRect();
  GameObject* settingsDim = Panel(e, root, "SettingsDim", kCover, settingsRect);
  for (const auto& [name, piece] : DimAround(settingsRect)) Panel(e, root, name, kCover, piece);
  auto* t = root->AddComponent<TutorialScript>();
  t->Loading = r.loading;
  // Each step lights up a copy of the main page's control it explains, where that control sits:
  // the first four ways on, then the settings.
  const std::array<const char*, 5> texts = {
      "Play starts the hunt you are on.", "Choose your wolf, hunting ground and skills, then pick a level.",
      "Finish daily quests for Cash and Diamonds.", "Open the chest every day for a reward.",
      "Set graphics quality and sound here."};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const bool settings = i == 4;
    const RectTransform rect = settings ? settingsRect : WayOnRect(kWaysOn[i]);
    GameObject* btn = nullptr;
    if (settings) {
      // A frame round the settings, which show through undimmed while it is up.
      btn = SpotlightFrame(e, root, "Step" + std::to_string(i), rect);
      btn->AddComponent<HideWhileShown>()->hidden = settingsDim;
    } else {
      btn = Mark(e, root, "Step" + std::to_string(i), rect, kWaysOn[i].colour.WithAlpha(0.95f), false, "round");
      Label(e, btn, "Text", RectTransform::Stretch(), kWaysOn[i].caption, kWaysOn[i].fontSize);
      AddIcon(e, btn, kWaysOn[i].icon, kWaysOn[i].iconColour);
    }
    t->Btns.push_back(btn);
    RectTransform hand = rect;
    hand.anchoredPosition.x += settings ? -210.0f : 170.0f;
    hand.sizeDelta = {60, 60};
    // In the handheld layout the hand points from beside the control too: right of a way on,
    // left of the wider settings panel.
    hand.handheld->anchoredPosition.x += settings ? -0.5f * kHandheldSettingsSize.x - 40.0f : 0.5f * kHandheldWaySize.x + 40.0f;
    hand.handheld->sizeDelta = {60, 60};
    t->Hands.push_back(Mark(e, root, "Hand" + std::to_string(i), hand, Color::Rgb(250, 230, 200), false, "arrow"));
    t->DisplayObjectives.emplace_back(texts[i]);
  }
  // The text and its controls sit above the page's bottom row of links and between its left
  // column (its right edge 340 left of the middle) and the settings (270 right of it), clear of
  // the frame round the settings.
  // In the handheld layout they sit at the bottom, right of the middle: clear of both columns of
  // ways on and under the settings.
  Panel(e, root, "TextBox", kDialog, Handheld(At({0.5f, 0.0f}, {-40, 172}, {560, 150}), At({0.5f, 0.0f}, {120, 105}, {700, 190})))
      ->GetComponent<Image>()
      ->sprite = "panel";
  t->Displaytext = Label(e, root, "Displaytext",
                         Handheld(At({0.5f, 0.0f}, {-40, 208}, {530, 76}), At({0.5f, 0.0f}, {120, 160}, {660, 70})), texts[0], 26.0f);
  MakeButton(e, root, "OkBtn", Handheld(At({0.5f, 0.0f}, {-130, 132}, {160, 52}), At({0.5f, 0.0f}, {10, 65}, {200, kThumb})), "OK",
             kGreen)
      ->Bind(t, &TutorialScript::OkbtnClicked);
  MakeButton(e, root, "SkipBtn", Handheld(At({0.5f, 0.0f}, {50, 132}, {160, 52}), At({0.5f, 0.0f}, {230, 65}, {200, kThumb})),
             "SKIP", kGrey)
      ->Bind(t, &TutorialScript::skipbtnclicked);
  root->SetActive(false);
}

// ---- [Scene] ----------------------------------------------------------------------------------

void BuildBackdrop(Engine& e) {
  GameObject* cam = e.CreateObject("MenuCamera");
  cam->AddComponent<Camera>(50.0f, 0.3f, 200.0f, true);
  cam->SetPosition({0.0f, 1.4f, -4.5f});
  cam->LookAt({0.0f, 0.6f, 0.0f});
  GameObject* world = e.CreateObject("MenuWorld");
  kit::Prop(e, world, "Ground", Shape::Plane, {40.0f, 1.0f, 40.0f}, Color::Rgb(40, 70, 40), {0, 0, 0});
  // A glade: the tall trees stand to either side, and those nearer the middle stand lower or
  // farther back, so none reaches up behind the title at the top middle of the screen.
  struct Tree {
    Vec3 foot;
    float height;
  };
  const std::array<Tree, 6> trees = {{{{-4, 0, 6}, 4.5f},
                                      {{-2.6f, 0, 10}, 3.3f},
                                      {{4.3f, 0, 8}, 4.5f},
                                      {{2.6f, 0, 13}, 3.6f},
                                      {{6, 0, 5}, 4.5f},
                                      {{0.6f, 0, 16}, 3.0f}}};
  // The forest's own trees, standing on the ground (a model is centred on its object).
  const art::Biome& forest = art::BiomeForEnv(1);
  for (std::size_t i = 0; i < trees.size(); ++i) {
    const auto species = static_cast<art::TreeSpecies>(i % static_cast<std::size_t>(art::TreeSpecies::Count));
    const float h = trees[i].height;
    const float width = (species == art::TreeSpecies::Broadleaf ? 2.6f : 1.8f) * h / 4.5f;
    kit::Prop(e, world, "Tree" + std::to_string(i), Shape::Model, {width, h, width}, Color::Rgb(255, 255, 255),
              trees[i].foot + Vec3{0.0f, 0.5f * h, 0.0f}, 7, art::PlantModelName(art::SpeciesName(species), forest));
  }
}

}  // namespace

// Escape (and a pad's B) goes back: on each page and dialog that has a way back, the control
// that takes it. The first shown and reachable one is tapped, so a dialog's own goes before the
// page under it.
void SetBackKeys(Engine& e) {
  for (const char* path : {"Canvas/MainMenuItems/LinkNotice/OkBtn", "Canvas/AnimalSelection/BackBtn",
                           "Canvas/AnimalSelection/BuyDialog/NoBtn", "Canvas/AnimalSelection/NotEnoughCashDialog/OkBtn",
                           "Canvas/LevelSelection/BackBtn", "Canvas/TutorialRoot/SkipBtn", "Canvas/ProfilePanel/LaterBtn",
                           "Canvas/AnimItems/SkipBtn"}) {
    GameObject* o = e.FindByPath(path);
    Button* b = o ? o->GetComponent<Button>() : nullptr;
    assert(b && "a back control's path names a button");
    if (b) b->shortcut = "Escape";
  }
}

void BuildMenuScene(Engine& engine) {
  BuildBackdrop(engine);

  GameObject* systems = engine.CreateObject("MenuSystems");
  Refs r{engine};
  r.menu = systems->AddComponent<MainMenuScript>();
  r.actions = systems->AddComponent<SceneActions>();
  r.firstStart = systems->AddComponent<FirstStartSteps>();
  r.menu->MainenuSound = systems->AddComponent<SoundSource>("menu_music", true);
  r.menu->MainenuSound->bus = SoundBus::Music;
  systems->AddComponent<MusicScore>(MusicMood::Theme, kMenuScoreSeed);

  // Drawn in this order: the main page, the shop and level pages, the daily containers, the
  // tutorial, the profile over it, the intro, and Loading over everything.
  r.canvas = kit::MakeCanvas(engine, "Canvas");
  r.mainItems = Ui(engine, r.canvas, "MainMenuItems", RectTransform::Stretch());
  r.shop = Ui(engine, r.canvas, "AnimalSelection", RectTransform::Stretch());
  r.levels = Ui(engine, r.canvas, "LevelSelection", RectTransform::Stretch());
  GameObject* controlsPage = BuildControlsPage(engine, r.canvas, r.mainItems, r.actions);
  GameObject* questsRoot = Ui(engine, r.canvas, "DailyQuestsRoot", RectTransform::Stretch());
  GameObject* chestRoot = Ui(engine, r.canvas, "DailyChestRoot", RectTransform::Stretch());
  r.tutorial = Ui(engine, r.canvas, "TutorialRoot", RectTransform::Stretch());
  r.profile = Ui(engine, r.canvas, "ProfilePanel", RectTransform::Stretch());
  r.intro = Ui(engine, r.canvas, "AnimItems", RectTransform::Stretch());
  r.loading = Panel(engine, r.canvas, "Loading", Color::Rgb(8, 14, 10));
  Label(engine, r.loading, "Text", Centre({0, 0}, {600, 80}), "Loading...", 40.0f);
  r.menu->Loading = r.loading;
  r.menu->MainMenuItems = r.mainItems;
  r.menu->AnimItems = r.intro;
  r.firstStart->Profile = r.profile;
  r.firstStart->Tutorial = r.tutorial;

  BuildMainPage(r);
  // Under the settings: the keys and pad buttons, and the camera's turn.
  OpenControlsPage(*MakeButton(engine, r.mainItems, "ControlsBtn", ControlsButtonRect(), "CONTROLS",
                               kGrey, kSmallestText),
                   controlsPage, r.mainItems, r.actions);
  // VOLUME opens the mix's sliders over everything.
  MixSettings* mix = BuildMixPanel(engine, r.canvas, kCover, kDialog);
  MakeButton(engine, r.mainItems, "VolumeBtn", VolumeButtonRect(), "VOLUME", kGrey, kSmallestText)
      ->Bind(mix, &MixSettings::Open);
  // The main page's own buttons open the daily panel and the chest.
  DailyQuestPanelOptions questOptions;
  questOptions.openButton = false;
  DailyQuestScript* quests = BuildDailyQuestPanel(engine, questsRoot, questOptions);
  DailyChestOptions chestOptions;
  chestOptions.chestButton = false;
  chestOptions.music = r.menu->MainenuSound;
  // The chest's dialog waits until the loading cover and a first start's steps are gone.
  chestOptions.waitWhileShown = {r.loading, r.intro, r.profile, r.tutorial};
  RealTimeScript* chest = BuildDailyChest(engine, chestRoot, chestOptions);
  r.mainItems->FindChild("DailyQuestsBtn")->GetComponent<Button>()->Bind(quests, &DailyQuestScript::HideAllDays);
  r.mainItems->FindChild("ChestBtn")->GetComponent<Button>()->Bind(chest, &RealTimeScript::DailyRewrdClick);
  BuildShop(r);
  BuildLevels(r);
  BuildProfile(r);
  BuildTutorial(r);
  BuildIntro(r);
  SetBackKeys(engine);
  r.mainItems->SetActive(false);
  r.shop->SetActive(false);
  r.intro->SetActive(false);

  // The intro is asked for when Loading lifts: it plays once per installation, and on every
  // later start the request just reveals the menu again.
  r.actions->AtFirstRun.push_back({5.0f, Binding::To(r.menu, &MainMenuScript::AnimationStart)});
}

}  // namespace fh
