// The wolf shop: display, browsing, buying wolves (never into debt), choosing, environments and
// skills, and the floating not-enough text.
#include <gtest/gtest.h>

#include <limits>

#include <string>
#include <vector>

#include "kinds/WolfCoats.h"
#include "menus/CarSelectionScript.h"
#include "menus/FloatingText.h"
#include "platform/Log.h"
#include "platform/ProgressStore.h"
#include "platform/Text.h"
#include "progress/FreshStore.h"
#include "tests/menus/MenuTestKit.h"

namespace fh {
namespace {

using test::Advance;
using test::kDt;

// Shown flags of a per-wolf array in which only wolf n's is shown.
std::vector<bool> OnlyWolf(int n) {
  // Wolves are numbered from 1 and the arrays from 0, so wolf n sits at index n - 1: OnlyWolf(7)
  // sets flags[6]. n must lie in 1..kWolfCoatCount, because operator[] does no range check.
  std::vector<bool> flags(static_cast<std::size_t>(kWolfCoatCount), false);
  flags[static_cast<std::size_t>(n - 1)] = true;
  return flags;
}

// Each test writes its rows into the seeded store, calls Open, then drives the shop and reads back
// both store and scene. The store outlives each engine, so a second Open acts as a later visit to
// the shop. It is declared before the engine because members are destroyed in reverse order and
// the engine works on it.
struct ShopFixture : ::testing::Test {
  ProgressStore store;
  std::unique_ptr<Engine> engine;
  // Set by the scene builder inside Open, and set anew by each further Open; a pointer kept from
  // before a reopening belongs to the old engine's scene.
  CarSelectionScript* shop = nullptr;

  void SetUp() override { SeedFreshStore(store); }

  void Open() {
    engine = std::make_unique<Engine>(store, 1);
    engine->AddScene("MainMenu", [this](Engine& e) {
      auto obj = [&](const std::string& n, bool shown = true, GameObject* parent = nullptr) {
        GameObject* g = e.CreateObject(n, parent);
        g->SetActive(shown);
        return g;
      };
      // The "-" is a marker: a label that still reads "-" was not written by the shop, which the
      // refused purchases rely on.
      auto label = [&](const std::string& n) { return obj(n)->AddComponent<Text>("-"); };
      GameObject* screen = obj("AnimalSelection");
      shop = screen->AddComponent<CarSelectionScript>();
      shop->AnimalSelection = screen;
      shop->LevelSelection = obj("LevelSelection", false);
      shop->Can = screen;
      shop->cashText = label("cashText");
      shop->CashTextShop = label("CashTextShop");
      shop->DiamondText = label("DiamondText");
      shop->DiamondTextShop = label("DiamondTextShop");
      shop->BuyButton = obj("BuyButton", false);
      shop->Locked = obj("Locked", false);
      shop->CoinImage = obj("CoinImage", false);
      shop->VehiclePriceText = label("VehiclePriceText");
      shop->BuyDialog = obj("BuyDialog", false);
      shop->NotEnoughCashDialog = obj("NotEnoughCashDialog", false);
      shop->buyskillbtn = obj("buyskillbtn", false);
      shop->skillpricettext = label("skillpricettext");
      // The index is the skill number, so skill i costs 20 * i here, and the 0 belongs to skill 0,
      // which is not sold.
      shop->skillprice = {0, 20, 40, 60, 80};
      // One entry per wolf of the catalogue, which the shop browses: wolves 1..5 free, wolf n
      // after them 100 n.
      for (int n = 1; n <= kWolfCoatCount; ++n) shop->WolfPrices.push_back(n <= 5 ? 0 : 100 * n);
      // Environment n has its price at index n - 1: environment 3 costs 120.
      shop->EnvPrices = {0, 50, 120};
      for (int i = 0; i < kWolfCoatCount; ++i) {
        shop->Wolf.push_back(obj("Wolf" + std::to_string(i + 1)));
        shop->BtnHighLight.push_back(obj("High" + std::to_string(i + 1), false));
      }
      // These locks, and the environment locks and highlights below, start shown, so a hidden one
      // in a test is the shop's doing.
      for (int i = 0; i < 5; ++i) shop->skilllocked.push_back(obj("SkillLock" + std::to_string(i)));
      for (int i = 0; i < 3; ++i) {
        shop->EnvLocked.push_back(obj("EnvLock" + std::to_string(i)));
        shop->EnvHighLight.push_back(obj("EnvHigh" + std::to_string(i)));
      }
      // The template is the screen's first child, and the screen is also Can. FloatingCopies and
      // Child(1) depend on nothing else being parented there.
      GameObject* floating = obj("NotEnoughText", false, screen);
      floating->AddComponent<Text>("Not enough Diamonds!");
      floating->AddComponent<FloatingText>();
      shop->NotEnoughText = floating;
    });
    engine->StartScene(0);
    engine->Step(kDt);
  }

  // This is not the negation of OwnedDisplay: a display that is only partly updated satisfies
  // neither, so it fails whichever one a test expects.
  bool ForSaleDisplay() const { return shop->Locked->ActiveSelf() && shop->BuyButton->ActiveSelf() && shop->CoinImage->ActiveSelf(); }
  bool OwnedDisplay() const {
    return !shop->Locked->ActiveSelf() && !shop->BuyButton->ActiveSelf() && !shop->CoinImage->ActiveSelf() &&
           shop->VehiclePriceText->GetText().empty();
  }
  // The hidden template is a child of Can too, so it is taken off the count.
  int FloatingCopies() const { return static_cast<int>(shop->Can->ChildCount()) - 1; }
};

TEST_F(ShopFixture, FreshStoreShowsWolfOneChosenEnvironmentOneAndSkillsForSale) {
  Open();
  EXPECT_EQ(shop->CurrentBus(), 1);
  EXPECT_EQ(test::ShownFlags(shop->Wolf), OnlyWolf(1));
  EXPECT_TRUE(OwnedDisplay());
  EXPECT_EQ(store.GetInt("SelectedBus"), 1);
  EXPECT_EQ(test::ShownFlags(shop->EnvLocked), (std::vector<bool>{false, true, true}));
  EXPECT_EQ(test::ShownFlags(shop->EnvHighLight), (std::vector<bool>{true, false, false}));

  // checkskillstatus picks the skill that the buy button and price label then refer to.
  shop->checkskillstatus(0);
  EXPECT_FALSE(shop->buyskillbtn->ActiveSelf()) << "skill 0 is never for sale";
  for (int i = 1; i <= 4; ++i) {
    shop->checkskillstatus(i);
    EXPECT_TRUE(shop->buyskillbtn->ActiveSelf());
    EXPECT_EQ(shop->skillpricettext->GetText(), std::to_string(20 * i));
  }
}

TEST_F(ShopFixture, BrowsingWrapsAndShowsOwnedAndForSaleWolves) {
  Open();
  EXPECT_TRUE(shop->BtnHighLight[0]->ActiveSelf()) << "the shown wolf's button is highlighted from the start";
  // From wolf 1 the left arrow wraps to the last wolf, and the right arrow wraps back to 1.
  shop->LeftButtonClicked();
  EXPECT_EQ(shop->CurrentBus(), kWolfCoatCount);
  EXPECT_TRUE(shop->Wolf.back()->ActiveSelf());
  EXPECT_FALSE(shop->Wolf[0]->ActiveSelf());
  EXPECT_EQ(test::ShownFlags(shop->BtnHighLight), OnlyWolf(kWolfCoatCount))
      << "the arrows move the highlight";
  shop->RightButtonClicked();
  EXPECT_EQ(shop->CurrentBus(), 1);
  EXPECT_TRUE(shop->Wolf[0]->ActiveSelf());
  EXPECT_TRUE(shop->BtnHighLight[0]->ActiveSelf());

  // Wolf 7 is past the five free ones, so its price is 100 * 7 = 700 and its highlight is at index
  // 6.
  shop->PlayerTextureBtnClicked(7);
  EXPECT_TRUE(ForSaleDisplay());
  EXPECT_EQ(shop->VehiclePriceText->GetText(), "700");
  EXPECT_EQ(store.GetInt("SelectedBus"), 1) << "a wolf for sale is not chosen by showing it";
  EXPECT_TRUE(shop->BtnHighLight[6]->ActiveSelf());
  EXPECT_EQ(test::ShownFlags(shop->Wolf), OnlyWolf(7))
      << "a wolf button shows that wolf in the preview";

  shop->PlayerTextureBtnClicked(3);
  EXPECT_TRUE(OwnedDisplay());
  EXPECT_EQ(store.GetInt("SelectedBus"), 3);
  EXPECT_EQ(test::ShownFlags(shop->BtnHighLight), OnlyWolf(3));

  // Showing wolf 8, which is for sale, leaves the stored choice at 3, and that is what back
  // returns to.
  shop->PlayerTextureBtnClicked(8);
  shop->BackBtnClicked();
  EXPECT_EQ(shop->CurrentBus(), 3) << "back returns to the chosen wolf";
  EXPECT_TRUE(OwnedDisplay());
  EXPECT_TRUE(shop->Wolf[2]->ActiveSelf());
  EXPECT_FALSE(shop->Wolf[7]->ActiveSelf());
}

// Both buy paths test the balance: equal to the price buys and leaves 0; one short changes
// nothing but the not-enough-Cash dialog.
TEST_F(ShopFixture, BuyingAWolfNeverGoesIntoDebtAndRefreshesBothCashLabels) {
  struct Case {
    // Name of the handler, invoked through Call, so both ways of buying run the same checks.
    const char* path;
    int cash;
    bool bought;
  };
  // Wolf 6 costs 600: a balance of 600 leaves 0, and 599 is refused.
  const Case cases[] = {{"BuyButtonClicked", 600, true},
                        {"BuyButtonClicked", 599, false},
                        {"YesButtonClickedBuyDialog", 600, true},
                        {"YesButtonClickedBuyDialog", 599, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " with " + std::to_string(c.cash));
    // The cases share one store, so a purchase in an earlier case has to be undone before the next
    // one opens the shop.
    store.SetInt("Bus6Status", 0);
    store.SetInt("SelectedBus", 1);
    store.SetInt("Cash", c.cash);
    Open();
    shop->PlayerTextureBtnClicked(6);
    // Opened by hand so that the Yes path has a visible dialog to close.
    shop->BuyDialog->SetActive(true);
    shop->Call(c.path);
    EXPECT_EQ(store.GetInt("Bus6Status"), c.bought ? 1 : 0);
    EXPECT_EQ(store.GetInt("Cash"), c.bought ? 0 : c.cash);
    EXPECT_EQ(store.GetInt("SelectedBus"), c.bought ? 6 : 1);
    EXPECT_EQ(shop->NotEnoughCashDialog->ActiveSelf(), !c.bought);
    // A refusal must leave the "-" from Open in both labels.
    EXPECT_EQ(shop->cashText->GetText(), c.bought ? "0" : "-");
    EXPECT_EQ(shop->CashTextShop->GetText(), c.bought ? "0" : "-");
    EXPECT_EQ(c.bought ? OwnedDisplay() : ForSaleDisplay(), true);
    if (std::string(c.path) == "YesButtonClickedBuyDialog") {
      EXPECT_FALSE(shop->BuyDialog->ActiveSelf());
    }
  }
}

TEST_F(ShopFixture, SelectOnAWolfForSaleBuysFirstAndStaysThenGoesOn) {
  store.SetInt("Cash", 5000);
  Open();
  // Wolf 9 costs 900, so 5000 becomes 4100. The first press only buys; the second finds the wolf
  // owned and moves on to level selection.
  shop->PlayerTextureBtnClicked(9);
  shop->SelectButtonClicked();
  EXPECT_EQ(store.GetInt("Bus9Status"), 1);
  EXPECT_EQ(store.GetInt("Cash"), 4100);
  EXPECT_TRUE(shop->AnimalSelection->ActiveSelf()) << "the screen stays after the purchase";
  EXPECT_FALSE(shop->LevelSelection->ActiveSelf());
  shop->SelectButtonClicked();
  EXPECT_EQ(store.GetInt("SelectedBus"), 9);
  EXPECT_FALSE(shop->AnimalSelection->ActiveSelf());
  EXPECT_TRUE(shop->LevelSelection->ActiveSelf());
}

TEST_F(ShopFixture, EnvironmentsUnlockInOrderAtThePriceOfTheControlPressed) {
  store.SetInt("Diamond", 150);
  Open();
  // Pressing environment 3 charges its own price, 150 - 120 = 30, but TotalEnv only moves up to 2,
  // so environment 3 stays locked.
  shop->BuyEnvBtnClicked(3);
  EXPECT_EQ(store.GetInt("TotalEnv"), 2);
  EXPECT_EQ(test::ShownFlags(shop->EnvLocked), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(store.GetInt("Diamond"), 30);
  EXPECT_EQ(shop->DiamondText->GetText(), "30");
  EXPECT_EQ(shop->DiamondTextShop->GetText(), "30");

  shop->EnvSelectionClicked(2);
  EXPECT_EQ(store.GetInt("ENV"), 2);
  EXPECT_EQ(test::ShownFlags(shop->EnvHighLight), (std::vector<bool>{false, true, false}));
}

TEST_F(ShopFixture, RefusedDiamondPurchasesFloatATextThatRemovesItself) {
  store.SetInt("Diamond", 10);
  Open();
  // With 10 diamonds both purchases fail: environment 2 costs 50 and skill 1 costs 20.
  shop->BuyEnvBtnClicked(2);
  shop->checkskillstatus(1);
  shop->buyskillbtnclicked();
  EXPECT_EQ(store.GetInt("Diamond"), 10);
  EXPECT_EQ(store.GetInt("TotalEnv", 1), 1);
  // The row number is one above the skill's index: skill 1 is kept in SkillLocked2, where 0 means
  // not bought.
  EXPECT_EQ(store.GetInt("SkillLocked2"), 0);
  EXPECT_EQ(FloatingCopies(), 2) << "one copy per refusal";
  engine->Step(kDt);
  // Child 0 is the template, so child 1 is the first copy.
  GameObject* copy = shop->Can->Child(1);
  EXPECT_TRUE(copy->ActiveSelf());
  EXPECT_FALSE(shop->NotEnoughText->ActiveSelf()) << "the template stays hidden";
  Advance(*engine, 2.0f);
  EXPECT_EQ(FloatingCopies(), 0) << "the copies fade and remove themselves";
}

TEST_F(ShopFixture, AStoredSkillPriceOverridesTheConfiguredOne) {
  // The stored 5 replaces the configured 40 for skill 2, so 12 diamonds suffice and 7 remain.
  store.SetInt("SkillPrice2", 5);
  store.SetInt("Diamond", 12);
  Open();
  shop->checkskillstatus(2);
  EXPECT_EQ(shop->skillpricettext->GetText(), "5");
  shop->buyskillbtnclicked();
  // Despite its name, the row holds 1 once the skill is bought.
  EXPECT_EQ(store.GetInt("SkillLocked3"), 1);
  EXPECT_EQ(store.GetInt("Diamond"), 7);
  EXPECT_FALSE(shop->skilllocked[2]->ActiveSelf());
  EXPECT_FALSE(shop->buyskillbtn->ActiveSelf());

  // The new scene starts with all skill locks shown, so the one hidden at index 2 comes from the
  // stored row.
  Open();  // the next visit finds the skill bought
  EXPECT_EQ(test::ShownFlags(shop->skilllocked), (std::vector<bool>{true, true, false, true, true}));
  shop->checkskillstatus(2);
  EXPECT_FALSE(shop->buyskillbtn->ActiveSelf());
}

TEST_F(ShopFixture, AChosenWolfOutsideOneToTenFromTheSaveFileShowsWolfOne) {
  store.SetInt("SelectedBus", 42);
  // The capture has to exist before Open, since the message is logged while the shop opens.
  LogCapture log;
  Open();
  EXPECT_EQ(shop->CurrentBus(), 1);
  EXPECT_TRUE(shop->Wolf[0]->ActiveSelf());
  EXPECT_TRUE(log.Contains("SelectedBus 42"));
}

// An edited "ENV" at the bottom of the range: its highlight index is held, not wrapped round.
TEST_F(ShopFixture, AnEnvironmentAtTheBottomOfTheRangeHighlightsNothing) {
  // The highlight index is one below the environment number, and one below the smallest int does
  // not fit in an int.
  store.SetInt("ENV", std::numeric_limits<int>::min());
  LogCapture log;
  Open();
  // The highlights start shown, so finding them all hidden proves the shop went through the whole
  // array.
  for (GameObject* highlight : shop->EnvHighLight) EXPECT_FALSE(highlight->ActiveSelf());
  EXPECT_TRUE(log.Contains("ENV reached the end"));
}

}  // namespace
}  // namespace fh
