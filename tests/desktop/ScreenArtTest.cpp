// The screens' art as the scenes name it: every sprite an Image names is a shape, an icon or a
// shot the front end can draw; the controls carry their icons; each shot builds its little scene;
// the shop's stand turns the wolf the player picked, in its coat; and in a window the boot splash
// is a picture, not a plain panel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "art/Biome.h"
#include "content/ShotScenes.h"
#include "desktop/FrontEnd.h"
#include "desktop/Icons.h"
#include "desktop/UiRenderer.h"
#include "kinds/HuntingGrounds.h"
#include "kinds/WolfCoats.h"
#include "menus/CarSelectionScript.h"
#include "menus/Turntable.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/MeshVisual.h"
#include "platform/ProgressStore.h"
#include "progress/FreshStore.h"
#include "progress/SceneIndices.h"
#include "scenes/SceneList.h"
#include "scenes/WolfCoats.h"
#include "../support/TempDir.h"

namespace fh {
namespace {

// Depth first, each object before its children. Nothing here tests the active flag, so hidden
// objects are collected like shown ones. The pointers are borrowed from the engine.
void Walk(const GameObject& o, std::vector<const GameObject*>& out) {
  out.push_back(&o);
  for (const GameObject* c : o.Children()) Walk(*c, out);
}

// The list is good only while the engine and its objects live. Calling Start again replaces the
// fixture's engine, so a list must be used up before that.
std::vector<const GameObject*> Everything(const Engine& e) {
  std::vector<const GameObject*> out;
  for (const GameObject* root : e.Roots()) Walk(*root, out);
  return out;
}

// Members are destroyed in reverse order, so the engine goes before the store it was built on.
// Keep the store declared first.
struct SceneFixture : ::testing::Test {
  ProgressStore store;
  std::unique_ptr<Engine> engine;
  // May be called repeatedly in one test: each call seeds the store again and puts a new engine in
  // place of the old one, so object pointers from an earlier call dangle. The one step gives the
  // scene a frame before anything is looked up.
  void Start(int scene) {
    SeedFreshStore(store);
    engine = std::make_unique<Engine>(store, 3);
    AddGameScenes(*engine);
    engine->StartScene(scene);
    engine->Step(1.0f / 60.0f);
  }
  // A missing object or Image comes back as a marker string rather than a null dereference, so a
  // wrong path shows up in the failed comparison and the remaining cases still run.
  std::string SpriteAt(const std::string& path) {
    GameObject* o = engine->FindByPath(path);
    if (!o) return "<no object at " + path + ">";
    const Image* image = o->GetComponent<Image>();
    return image ? image->sprite : "<no image>";
  }
};

TEST_F(SceneFixture, EverySpriteTheScenesNameIsAShapeAnIconOrAShot) {
  for (const int scene : {kBootSceneIndex, kMenuSceneIndex, kHuntSceneIndex}) {
    Start(scene);
    // A set, so a sprite shared by many objects is judged, and reported, once per scene.
    std::set<std::string> seen;
    for (const GameObject* o : Everything(*engine))
      if (const Image* image = o->GetComponent<Image>()) seen.insert(image->sprite);
    for (const std::string& sprite : seen) EXPECT_TRUE(KnownSprite(sprite, GameShots())) << "scene " << scene << ": '" << sprite << "'";
  }
  // Guards against a check that accepts everything: the "shot:" prefix alone is not enough, and
  // neither is a plausible word that names no icon.
  EXPECT_FALSE(KnownSprite("shot:nowhere", GameShots()));
  EXPECT_FALSE(KnownSprite("padlock", GameShots()));
  EXPECT_TRUE(KnownSprite("shot:env3", GameShots()));
}

TEST_F(SceneFixture, TheControlsCarryTheirIcons) {
  struct Case {
    int scene;
    const char* path;
    const char* icon;
  };
  const std::vector<Case> cases = {
      {kMenuSceneIndex, "Canvas/MainMenuItems/Balances/CashIcon", "cash"},
      {kMenuSceneIndex, "Canvas/MainMenuItems/Balances/DiamondIcon", "diamond"},
      {kMenuSceneIndex, "Canvas/MainMenuItems/ChestBtn/Icon", "chest"},
      {kMenuSceneIndex, "Canvas/AnimalSelection/Balances/CashIcon", "cash"},
      {kMenuSceneIndex, "Canvas/AnimalSelection/Skills/Skill0/Icon", "bite"},
      {kMenuSceneIndex, "Canvas/AnimalSelection/Skills/Skill3/Icon", "stealth"},
      {kMenuSceneIndex, "Canvas/AnimalSelection/Skills/Skill3/Lock", "lock"},
      {kMenuSceneIndex, "Canvas/AnimalSelection/Environments/Env2/Lock/BuyEnv/Icon", "diamond"},
      {kMenuSceneIndex, "Canvas/LevelSelection/Lock2/Padlock", "lock"},
      {kMenuSceneIndex, "Canvas/DailyChestRoot/DailyChest/ChestDialouge/Window/ChestIcon", "chest"},
      {kHuntSceneIndex, "HUD/Balances/CashIcon", "cash"},
      {kHuntSceneIndex, "HUD/Balances/DiamondIcon", "diamond"},
      {kHuntSceneIndex, "HUD/GameplayButtons/PauseButton/Icon", "pause"},
      {kHuntSceneIndex, "HUD/GameplayButtons/BiteButton/Icon", "bite"},
      {kHuntSceneIndex, "HUD/GameplayButtons/PickButton/Icon", "pickup"},
      {kHuntSceneIndex, "HUD/GameplayButtons/btns/SkillButton/Icon", "skill"},
  };
  for (const Case& c : cases) {
    // A fresh scene for every case, so no case depends on what an earlier one left behind.
    Start(c.scene);
    EXPECT_EQ(SpriteAt(c.path), c.icon) << c.path;
    // The name must also map to a glyph; matching the sprite string alone would pass for an icon
    // the font table lacks.
    EXPECT_NE(IconCodepoint(c.icon), 0u) << c.icon;
  }
}

TEST(ShotScenes, EachShotBuildsItsGroundWolfAndCameraAndAnUnknownNameBuildsNothing) {
  struct Case {
    std::string name;
    std::string biome;
    std::string model;  // a model the shot must hold
  };
  // Every ground's shot shows its biome's ground and rocks; the first ground is the forest.
  std::vector<Case> cases{{"moonwolf", "forest", "wolf1"}, {"env1", "forest", "pine@forest"}};
  for (const HuntingGround& g : kHuntingGrounds) {
    const std::string& biome = art::BiomeOf(g.biome).name;
    cases.push_back({std::string(g.shot), biome, "rock@" + biome});
  }
  for (const Case& c : cases) {
    // A new engine per case, so the models collected below belong to this shot alone.
    ProgressStore store;
    Engine engine(store);
    ASSERT_TRUE(BuildShotScene(engine, c.name)) << c.name;
    EXPECT_GT(ShotPixels(c.name).width, ShotPixels(c.name).height) << c.name;
    EXPECT_NE(FindMainCamera(engine), nullptr) << c.name;
    std::set<std::string> models;
    // Stays empty when the shot has no terrain, which then fails the comparison with the biome's
    // name.
    std::string ground;
    for (const GameObject* o : Everything(engine))
      if (const auto* v = o->GetComponent<MeshVisual>()) {
        models.insert(v->model);
        if (v->shape == Shape::Terrain) ground = v->model;
      }
    EXPECT_EQ(ground, c.biome) << c.name;
    EXPECT_TRUE(models.count(c.model)) << c.name << " holds " << c.model;
  }
  ProgressStore store;
  Engine engine(store);
  // One past the last ground: with 5 grounds this would be "env6". The engine is new, so the empty
  // roots below show that a refused name leaves nothing half built.
  const std::string pastTheGrounds = "env" + std::to_string(kHuntingGroundCount + 1);
  EXPECT_FALSE(BuildShotScene(engine, pastTheGrounds));
  EXPECT_TRUE(engine.Roots().empty());
  EXPECT_EQ(ShotPixels(pastTheGrounds).width, 0);
  EXPECT_EQ(ShotOfSprite("shot:env2"), "env2");
  EXPECT_EQ(ShotOfSprite("lock"), "");
}

TEST_F(SceneFixture, TheShopStandTurnsTheWolfThePlayerPickedInItsCoat) {
  Start(kMenuSceneIndex);
  GameObject* page = engine->FindByPath("Canvas/AnimalSelection");
  ASSERT_NE(page, nullptr);
  page->SetActive(true);
  engine->Step(1.0f / 60.0f);
  auto* shop = page->GetComponent<CarSelectionScript>();
  ASSERT_NE(shop, nullptr);
  GameObject* stand = engine->FindByPath("Canvas/AnimalSelection/WolfPreview/Turntable");
  ASSERT_NE(stand, nullptr);
  auto* turntable = stand->GetComponent<Turntable>();
  ASSERT_NE(turntable, nullptr);
  // Out of order and with no repeats, so each pick has to change the wolf, and a stand that merely
  // stepped to the next one would fail.
  for (const int n : {7, 3, 10, 1}) {
    // No engine step follows before the children are checked, so the swap has to happen inside
    // this call.
    shop->PlayerTextureBtnClicked(n);
    std::vector<const GameObject*> shown;
    for (const GameObject* wolf : stand->Children())
      if (wolf->ActiveSelf() && wolf->Name().starts_with("Wolf")) shown.push_back(wolf);
    // Fatal on purpose: shown[0] is read next and must exist.
    ASSERT_EQ(shown.size(), 1u) << "wolf " << n;
    const auto* visual = shown[0]->GetComponent<MeshVisual>();
    EXPECT_EQ(visual->model, "wolf" + std::to_string(n));
    EXPECT_EQ(visual->color, WolfCoatOf(n).color);
    // The stand turns it slowly: 20 degrees in a second, so its facing changes.
    const Vec3 before = shown[0]->Forward();
    const float angle = turntable->Angle;
    for (int i = 0; i < 60; ++i) engine->Step(1.0f / 60.0f);
    // Adding 360 before fmod keeps the result right if the angle wraps: from 350 to 10 gives 10 -
    // 350 + 360 = 20, and from 40 to 60 gives 380, again 20. Turning the wrong way would give 340.
    EXPECT_NEAR(std::fmod(turntable->Angle - angle + 360.0f, 360.0f), 20.0f, 0.5f);
    // The cosine of 20 degrees is about 0.94, and 0.97 is about 14 degrees. This catches an Angle
    // that counts up while the wolf itself stands still.
    EXPECT_LT(glm::dot(before, shown[0]->Forward()), 0.97f) << "wolf " << n << " turns with the stand";
  }
}

TEST(ScreenArtWindow, TheBootSplashIsAPictureOfManyColours) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
  test::TempDir dir;
  ProgressStore store;
  SeedFreshStore(store);
  Engine engine(store, 1);
  AddGameScenes(engine);
  engine.StartScene(kBootSceneIndex);
  FrontEndOptions options{dir.Path(), /*hidden=*/true, /*sound=*/false};
  options.shots = &GameShots();
  FrontEnd fe(engine, options);
  if (!fe.Ready()) GTEST_SKIP() << "no OpenGL 3.3 context on this display";
  for (int i = 0; i < 30; ++i) engine.Step(1.0f / 60.0f);
  // After half a second of steps the splash must still be up, or the capture would count the
  // colours of another screen.
  ASSERT_TRUE(engine.FindByPath("Canvas/FirstLoad")->ActiveInHierarchy());
  fe.Draw(0.5f);
  const PixelImage img = fe.Capture();
  // Each colour is cut to 5 bits a channel and packed into 15 bits, so near shades count as one:
  // 200 and 207 both become 25, while 208 becomes 26. Sampling every fourth pixel both ways reads
  // about a sixteenth of the picture.
  std::set<int> colours;
  for (int y = 0; y < img.height; y += 4)
    for (int x = 0; x < img.width; x += 4)
      colours.insert((img.At(x, y, 0) >> 3) << 10 | (img.At(x, y, 1) >> 3) << 5 | (img.At(x, y, 2) >> 3));
  // A plain panel with its three captions has a handful; the moonlit ridge has hundreds.
  EXPECT_GT(colours.size(), 200u);
}

}  // namespace
}  // namespace fh
