// The shop builds what the catalogue's rows say: one ground slot per hunting ground, one preview
// model and button per wolf and one button per skill, each captioned, pictured and priced from
// its row; a picked skill shows its row's line, and every purchase says what it unlocked.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "kinds/HuntingGrounds.h"
#include "kinds/Skills.h"
#include "kinds/WolfCoats.h"
#include "menus/CarSelectionScript.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/MeshVisual.h"
#include "platform/RectTransform.h"
#include "platform/SoundSource.h"
#include "platform/Text.h"
#include "progress/SceneIndices.h"
#include "tests/support/FreshScene.h"

namespace fh {
namespace {

// These tests build the menu scene on a fresh store, look up the shop's objects by path and
// compare captions, sprites, colours and prices with the rows of the kinds tables. The first two
// only read what the scene holds after its first frame, the skill test also picks each skill, and
// the last one buys and steps the engine to watch the notice come and go. Each test has its own
// store and engine, so nothing bought in one reaches another. The paths are joined by plain
// concatenation, so this prefix has to keep its closing slash.
const std::string kShop = "Canvas/AnimalSelection/";

// A missing object or one without a Text gives a string that holds the path, so the comparison
// fails with the place named instead of dereferencing null.
std::string TextAt(Engine& engine, const std::string& path) {
  const GameObject* o = engine.FindByPath(path);
  return o && o->GetComponent<Text>() ? o->GetComponent<Text>()->GetText() : "<no text at " + path + ">";
}

TEST(ShopRows, EveryHuntingGroundHasItsSlotNamedPicturedAndPricedFromItsRow) {
  test::FreshScene built(kMenuSceneIndex);
  Engine& engine = built.engine;
  const auto* shop = engine.FindByPath("Canvas/AnimalSelection")->GetComponent<CarSelectionScript>();
  ASSERT_NE(shop, nullptr);
  ASSERT_EQ(shop->EnvLocked.size(), static_cast<std::size_t>(kHuntingGroundCount));
  ASSERT_EQ(shop->EnvHighLight.size(), static_cast<std::size_t>(kHuntingGroundCount));
  // Grounds count from 1 in object names and from 0 in the table and vectors: v = 2 looks under
  // Environments/Env2 and reads kHuntingGrounds[1] and EnvPrices[1].
  for (int v = 1; v <= kHuntingGroundCount; ++v) {
    SCOPED_TRACE(v);
    const HuntingGround& ground = kHuntingGrounds[v - 1];
    const std::string slot = kShop + "Environments/Env" + std::to_string(v) + "/";
    EXPECT_EQ(TextAt(engine, slot + "Select/Name"), ground.name);
    const GameObject* preview = engine.FindByPath(slot + "Select/Preview");
    ASSERT_NE(preview, nullptr);
    // The row stores the shot's name without the "shot:" prefix that the sprite carries.
    EXPECT_EQ(preview->GetComponent<Image>()->sprite, "shot:" + std::string(ground.shot));
    EXPECT_EQ(shop->EnvPrices[static_cast<std::size_t>(v - 1)], ground.price);
    // Only the free first ground has no buy control.
    if (ground.price > 0)
      EXPECT_EQ(TextAt(engine, slot + "Lock/BuyEnv/Text"), std::to_string(ground.price));
    else
      EXPECT_EQ(engine.FindByPath(slot + "Lock/BuyEnv"), nullptr);
  }
  // The loop would pass with a slot too many, so the number after the last must find nothing.
  EXPECT_EQ(engine.FindByPath(kShop + "Environments/Env" + std::to_string(kHuntingGroundCount + 1)), nullptr);
}

TEST(ShopRows, EveryWolfHasItsModelInItsCoatAndItsButtonAndPrice) {
  test::FreshScene built(kMenuSceneIndex);
  Engine& engine = built.engine;
  const auto* shop = engine.FindByPath("Canvas/AnimalSelection")->GetComponent<CarSelectionScript>();
  ASSERT_NE(shop, nullptr);
  // These sizes are asserted, not just expected, because the loop indexes Wolf and WolfPrices
  // without a bounds check.
  ASSERT_EQ(shop->Wolf.size(), static_cast<std::size_t>(kWolfCoatCount));
  ASSERT_EQ(shop->BtnHighLight.size(), static_cast<std::size_t>(kWolfCoatCount));
  ASSERT_EQ(shop->WolfPrices.size(), static_cast<std::size_t>(kWolfCoatCount));
  for (int n = 1; n <= kWolfCoatCount; ++n) {
    SCOPED_TRACE(n);
    const WolfCoat& coat = WolfCoatOf(n);
    const MeshVisual* model = shop->Wolf[static_cast<std::size_t>(n - 1)]->GetComponent<MeshVisual>();
    EXPECT_EQ(model->model, WolfCoatModel(n));
    EXPECT_EQ(model->color, coat.color);
    const std::string button = kShop + "WolfButtons/Wolf" + std::to_string(n) + "Btn";
    EXPECT_EQ(TextAt(engine, button + "/Text"), coat.name);
    // Button and model are both held to coat.color, so the two cannot drift apart.
    EXPECT_EQ(engine.FindByPath(button)->GetComponent<Image>()->color, coat.color);
    EXPECT_EQ(shop->WolfPrices[static_cast<std::size_t>(n - 1)], coat.price);
    // A fresh store owns exactly the wolves that come with the game.
    EXPECT_EQ(n == 1 || built.store.GetInt("Bus" + std::to_string(n) + "Status", 0) == 1, coat.ownedFromStart);
  }
}

TEST(ShopRows, EverySkillHasItsButtonIconAndPriceAndShowsItsLineWhenPicked) {
  test::FreshScene built(kMenuSceneIndex);
  Engine& engine = built.engine;
  auto* shop = engine.FindByPath("Canvas/AnimalSelection")->GetComponent<CarSelectionScript>();
  ASSERT_EQ(shop->skillprice.size(), static_cast<std::size_t>(kSkillCount));
  // Skills count from 0 in the object names too, unlike grounds and wolves: Skill0 shows
  // kSkills[0].
  for (int i = 0; i < kSkillCount; ++i) {
    SCOPED_TRACE(i);
    const std::string button = kShop + "Skills/Skill" + std::to_string(i);
    EXPECT_EQ(TextAt(engine, button + "/Text"), kSkills[i].name);
    const GameObject* icon = engine.FindByPath(button + "/Icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->GetComponent<Image>()->sprite, kSkills[i].icon);
    EXPECT_EQ(shop->skillprice[static_cast<std::size_t>(i)], kSkills[i].price);
    // No frame runs between the pick and the next check, so the call itself has to set the line.
    shop->checkskillstatus(i);
    EXPECT_EQ(shop->SkillLine->GetText(), kSkills[i].line);
  }
}

TEST(ShopRows, EveryPurchaseSaysWhatItUnlockedAndCelebratesThenGoesByItself) {
  // The balances are written before the scene starts. All three purchases below draw on this one
  // store, so together they must stay within it.
  test::FreshScene built(kMenuSceneIndex, [](ProgressStore& store) {
    store.SetInt("Cash", 3000);
    store.SetInt("Diamond", 100);
  });
  Engine& engine = built.engine;
  // The notice lies under this panel, so the panel is switched on before the notice is asked
  // whether it is active in the hierarchy.
  engine.FindByPath("Canvas/AnimalSelection")->SetActive(true);
  auto* shop = engine.FindByPath("Canvas/AnimalSelection")->GetComponent<CarSelectionScript>();
  GameObject* notice = shop->UnlockedNotice;
  ASSERT_NE(notice, nullptr);
  const GameObject* star = engine.FindByPath(kShop + "UnlockedNotice/Sparks/Star0");
  ASSERT_NE(star, nullptr);
  // Taken before the first purchase, this is the position each later burst must start from again,
  // though the previous one moved the star.
  const Vec2 placed = star->GetComponent<RectTransform>()->anchoredPosition;

  struct Case {
    const char* what;
    std::function<void()> buy;
    std::string title;
    std::string line;
  };
  // The numbers follow each table's own counting: wolf 6 is WolfCoatOf(6), ground 2 is
  // kHuntingGrounds[1], skill 1 is kSkills[1]. A wolf or skill is picked and then bought, a ground
  // takes a single call.
  const Case cases[] = {
      {"a wolf", [&] { shop->PlayerTextureBtnClicked(6); shop->BuyButtonClicked(); },
       "New wolf: " + std::string(WolfCoatOf(6).name) + "!", "It is your wolf now: SELECT takes it hunting."},
      {"a ground", [&] { shop->BuyEnvBtnClicked(2); }, "New ground: " + std::string(kHuntingGrounds[1].name) + "!",
       "Tap it to hunt there."},
      {"a skill", [&] { shop->checkskillstatus(1); shop->buyskillbtnclicked(); },
       "New skill: " + std::string(kSkills[1].name) + "!", std::string(kSkills[1].line)},
  };
  const SoundSource* sting = notice->GetComponent<SoundSource>();
  ASSERT_NE(sting, nullptr);
  EXPECT_EQ(sting->clip, "sting_unlock");
  EXPECT_EQ(sting->bus, SoundBus::Music);
  int stings = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.buy();
    // From here to the star's position no frame has run, so the purchase call alone must show the
    // notice, play the sound, set both texts and put the star back.
    ASSERT_TRUE(notice->ActiveInHierarchy());
    // The expected count goes 1, 2, 3 over the cases, so a sound played twice fails as a missing
    // one does.
    EXPECT_EQ(sting->PlayCount(), ++stings) << "each unlock is heard";
    EXPECT_EQ(shop->UnlockedTitle->GetText(), c.title);
    EXPECT_EQ(shop->UnlockedLine->GetText(), c.line);
    EXPECT_EQ(star->GetComponent<RectTransform>()->anchoredPosition, placed) << "the burst starts where it was placed";
    // Thirty frames are half a second, when the burst must be under way and the notice is still
    // expected to let presses through.
    for (int frame = 0; frame < 30; ++frame) engine.Step(1.0f / 60.0f);
    const Vec2 flown = star->GetComponent<RectTransform>()->anchoredPosition - placed;
    // Squared lengths spare a root: a flight of (30, 30) gives 1800, above the 1600 that stands
    // for 40 units.
    EXPECT_GT(flown.x * flown.x + flown.y * flown.y, 40.0f * 40.0f) << "the stars fly out";
    EXPECT_LT(star->GetComponent<Image>()->color.a, 1.0f) << "and fade";
    EXPECT_FALSE(notice->GetComponent<Image>()->raycastTarget) << "presses go through to the shop";
    // Another 300 frames, 5 s, bring the total to 5.5 s. The notice must be hidden by then, which
    // also means the next case sees a new showing and not a leftover.
    for (int frame = 0; frame < 5 * 60; ++frame) engine.Step(1.0f / 60.0f);
    EXPECT_FALSE(notice->ActiveInHierarchy()) << "the notice goes by itself";
  }

  // A purchase the balance does not cover says nothing of an unlock.
  built.store.SetInt("Diamond", 0);
  // Skill 4 is not among those bought above, so this is a first attempt at it and not a repeat.
  shop->checkskillstatus(4);
  shop->buyskillbtnclicked();
  EXPECT_FALSE(notice->ActiveInHierarchy());
  // The count must still be 3: a refused purchase is silent as well as unannounced.
  EXPECT_EQ(sting->PlayCount(), stings);
}

}  // namespace
}  // namespace fh
