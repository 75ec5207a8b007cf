// The shop builds what the catalogue's rows say: one ground slot per hunting ground and one
// preview model and button per wolf, each captioned, pictured and priced from its row.
#include <gtest/gtest.h>

#include <string>

#include "kinds/HuntingGrounds.h"
#include "kinds/WolfCoats.h"
#include "menus/CarSelectionScript.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/MeshVisual.h"
#include "platform/Text.h"
#include "progress/SceneIndices.h"
#include "tests/support/FreshScene.h"

namespace fh {
namespace {

const std::string kShop = "Canvas/AnimalSelection/";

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
  for (int v = 1; v <= kHuntingGroundCount; ++v) {
    SCOPED_TRACE(v);
    const HuntingGround& ground = kHuntingGrounds[v - 1];
    const std::string slot = kShop + "Environments/Env" + std::to_string(v) + "/";
    EXPECT_EQ(TextAt(engine, slot + "Select/Name"), ground.name);
    const GameObject* preview = engine.FindByPath(slot + "Select/Preview");
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetComponent<Image>()->sprite, "shot:" + std::string(ground.shot));
    EXPECT_EQ(shop->EnvPrices[static_cast<std::size_t>(v - 1)], ground.price);
    // Only the free first ground has no buy control.
    if (ground.price > 0)
      EXPECT_EQ(TextAt(engine, slot + "Lock/BuyEnv/Text"), std::to_string(ground.price));
    else
      EXPECT_EQ(engine.FindByPath(slot + "Lock/BuyEnv"), nullptr);
  }
  EXPECT_EQ(engine.FindByPath(kShop + "Environments/Env" + std::to_string(kHuntingGroundCount + 1)), nullptr);
}

TEST(ShopRows, EveryWolfHasItsModelInItsCoatAndItsButtonAndPrice) {
  test::FreshScene built(kMenuSceneIndex);
  Engine& engine = built.engine;
  const auto* shop = engine.FindByPath("Canvas/AnimalSelection")->GetComponent<CarSelectionScript>();
  ASSERT_NE(shop, nullptr);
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
    EXPECT_EQ(engine.FindByPath(button)->GetComponent<Image>()->color, coat.color);
    EXPECT_EQ(shop->WolfPrices[static_cast<std::size_t>(n - 1)], coat.price);
    // A fresh store owns exactly the wolves that come with the game.
    EXPECT_EQ(n == 1 || built.store.GetInt("Bus" + std::to_string(n) + "Status", 0) == 1, coat.ownedFromStart);
  }
}

}  // namespace
}  // namespace fh
