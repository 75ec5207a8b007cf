// The real hunt scene: it builds from the scene list, starts from a fresh store with its HUD,
// and its references and buttons are wired to things that exist.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "hunt/EnemyScript.h"
#include "hunt/GameplayHandlerScript.h"
#include "hunt/PlayerHandlerScript.h"
#include "hunt/SimpleJoystick.h"
#include "kinds/Biomes.h"
#include "platform/Ambience.h"
#include "platform/Analytics.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Log.h"
#include "platform/MeshVisual.h"
#include "platform/OrbitCamera.h"
#include "platform/SkinnedMesh.h"
#include "platform/ProgressStore.h"
#include "platform/SoundSource.h"
#include "platform/Text.h"
#include "platform/UiEventSystem.h"
#include "progress/FreshStore.h"
#include "kinds/HuntingGrounds.h"
#include "kinds/StoreKeys.h"
#include "scenes/SceneList.h"
#include "scenes/levels/LevelTable.h"
#include "tests/support/Frames.h"

namespace fh {
namespace {

constexpr float kDt = 1.0f / 60.0f;

void ForEachObject(const Engine& e, const std::function<void(GameObject&)>& f) {
  std::function<void(GameObject&)> walk = [&](GameObject& o) {
    f(o);
    for (GameObject* child : o.Children()) walk(*child);
  };
  for (GameObject* root : e.Roots()) walk(*root);
}

class HuntSceneTest : public ::testing::Test {
 protected:
  ProgressStore store;
  Engine engine{store, 3};
  RecordingAnalytics analytics;
  GameplayHandlerScript* c = nullptr;

  void SetUp() override {
    SeedFreshStore(store);
    engine.Services().Set<AnalyticsService>(&analytics);
    AddGameScenes(engine);
    engine.StartScene(kHuntSceneIndex);
    engine.Step(kDt);
    c = engine.FindObjectOfType<GameplayHandlerScript>();
    ASSERT_NE(c, nullptr);
  }
  Button* ButtonAt(const std::string& path) {
    GameObject* o = engine.FindByPath(path);
    return o ? o->GetComponent<Button>() : nullptr;
  }
  void Run(float seconds) {
    test::RunFrames(engine, seconds, kDt);
  }
};

TEST_F(HuntSceneTest, StartsFromAFreshStoreWithItsHudAndRunsOnceTheObjectiveIsConfirmed) {
  EXPECT_EQ(engine.ActiveSceneName(), "Gameplay");
  EXPECT_EQ(c->HealthText->GetText(), "100 / 100");
  EXPECT_EQ(c->StaminaText->GetText(), "100 / 100");
  EXPECT_EQ(c->ExpereienceText->GetText(), "0 / 1000");
  EXPECT_EQ(c->CashText->GetText(), "0");
  EXPECT_EQ(c->DiamondText->GetText(), "0");
  EXPECT_EQ(c->TargetCount->GetText(), "0 / " + std::to_string(c->LevelWiseTotalKillCount));
  EXPECT_GT(c->LevelWiseTotalKillCount, 0);
  EXPECT_FALSE(c->ObjectiveText->GetText().empty());
  EXPECT_TRUE(c->ObjectiveDialog->ActiveInHierarchy());
  EXPECT_EQ(analytics.events, (std::vector<RecordingAnalytics::Event>{{ProgressionStatus::Start, "Start Level 1"}}));

  ASSERT_NE(ButtonAt("HUD/ObjectiveDialog/Box/OkButton"), nullptr);
  EXPECT_TRUE(ButtonAt("HUD/ObjectiveDialog/Box/OkButton")->Click());
  EXPECT_TRUE(c->isGameStart);
  EXPECT_TRUE(c->GameplayButtons->ActiveInHierarchy());
  Run(5.0f);
  EXPECT_EQ(c->StaminaText->GetText(), "99 / 100");

  EXPECT_TRUE(ButtonAt("HUD/GameplayButtons/PauseButton")->Click());
  EXPECT_FLOAT_EQ(engine.TimeScale(), 0.0f);
  EXPECT_TRUE(c->PauseDialog->ActiveInHierarchy());
  EXPECT_TRUE(ButtonAt("HUD/PauseDialog/Box/ResumeButton")->Click());
  EXPECT_FLOAT_EQ(engine.TimeScale(), 1.0f);

  // A completion shows the complete dialog with its next button; the next button starts level 2.
  c->GameComplete();
  engine.Step(kDt);
  EXPECT_TRUE(c->CompleteDialog->ActiveInHierarchy());
  ASSERT_TRUE(c->NextBtn->ActiveInHierarchy());
  EXPECT_TRUE(c->NextBtn->GetComponent<Button>()->Click());
  engine.Step(kDt);
  engine.Step(kDt);
  c = engine.FindObjectOfType<GameplayHandlerScript>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->curentLevel, 2);
}

TEST_F(HuntSceneTest, AFingerHeldOnTheStickEarnsNoDistanceBehindTheCompleteDialog) {
  ASSERT_TRUE(ButtonAt("HUD/ObjectiveDialog/Box/OkButton")->Click());
  auto* stick = engine.FindObjectOfType<SimpleJoystick>();
  const Vec2 rest = stick->Stick->Object().GetComponent<RectTransform>()->CanvasPosition();
  UiEventSystem& ui = engine.System<UiEventSystem>();
  ui.PointerDown(0, rest);
  ui.PointerMove(0, rest + Vec2{0.0f, 40.0f});
  Run(1.0f);
  ASSERT_TRUE(SimpleJoystick::IsDis);
  ASSERT_GT(store.Get(keys::kDistance2), 4.0f);

  // The finger stays down, and moves on, while the dialog covers the stick: a lift.
  c->GameComplete();
  engine.Step(kDt);
  ASSERT_TRUE(c->CompleteDialog->ActiveInHierarchy());
  const float earned = store.Get(keys::kDistance2);
  ui.PointerMove(0, rest + Vec2{30.0f, 40.0f});
  Run(2.0f);
  EXPECT_FALSE(SimpleJoystick::IsDis);
  EXPECT_FLOAT_EQ(store.Get(keys::kDistance2), earned);
  ui.PointerUp(0, rest + Vec2{30.0f, 40.0f});
}

TEST_F(HuntSceneTest, EscapeStandsForPauseThenResumeEForAShownPickButtonAndFocusLossForPauseOnly) {
  UiEventSystem& ui = engine.System<UiEventSystem>();
  Button* pause = ButtonAt("HUD/GameplayButtons/PauseButton");
  Button* resume = ButtonAt("HUD/PauseDialog/Box/ResumeButton");
  auto* player = engine.FindObjectOfType<PlayerHandlerScript>();
  ASSERT_TRUE(pause && resume && player && player->PickBtn);
  ASSERT_TRUE(ButtonAt("HUD/ObjectiveDialog/Box/OkButton")->Click());
  engine.Step(kDt);

  EXPECT_EQ(ui.ShortcutControl("Escape"), pause);
  EXPECT_EQ(ui.FocusLossControl(), pause);
  EXPECT_EQ(ui.ShortcutControl("E"), nullptr);  // nothing in reach: the pick button is hidden
  player->PickBtn->SetActive(true);
  EXPECT_EQ(ui.ShortcutControl("E"), player->PickBtn->GetComponent<Button>());

  ASSERT_TRUE(pause->Click());
  EXPECT_EQ(ui.ShortcutControl("Escape"), resume);
  EXPECT_EQ(ui.FocusLossControl(), nullptr);  // already paused: losing focus changes nothing

  // The daily quests opened from the pause dialog cover it: its controls, Resume among them, are
  // out of reach until the quests close, and Escape closes the quests first.
  ASSERT_TRUE(ButtonAt("HUD/PauseDialog/Box/DailyQuestsButton")->Click());
  engine.Step(kDt);
  EXPECT_FALSE(ui.IsReachable(resume->Object()));
  Button* close = ButtonAt("HUD/DailyQuestsRoot/DailyQuests/Day1/Close");
  EXPECT_EQ(ui.ShortcutControl("Escape"), close);
  ASSERT_TRUE(close->Click());
  engine.Step(kDt);
  EXPECT_EQ(ui.ShortcutControl("Escape"), resume);
}

TEST_F(HuntSceneTest, EveryReferenceTheHuntUsesIsConfiguredAndEveryButtonNamesAHandler) {
  // Fields nothing in the game reads, for which the scene has nothing.
  const std::set<std::string> unused = {"Env", "EnvLocked", "EnvPos", "skillunlocked", "Modes", "Mat", "InsGhost",
                                        "SnowParticals"};
  for (const FieldInfo& f : c->Info().Fields()) {
    if (unused.count(f.name)) continue;
    const FieldValue v = f.read(*c);
    if (!v.isReference) continue;
    EXPECT_FALSE(v.objects.empty()) << f.name;
    for (GameObject* o : v.objects) EXPECT_NE(o, nullptr) << f.name;
  }
  ForEachObject(engine, [](GameObject& o) {
    if (Button* b = o.GetComponent<Button>()) {
      EXPECT_FALSE(b->onClick.empty()) << o.Path();
      for (const Binding& bind : b->onClick) EXPECT_TRUE(bind.target && bind.target->HasHandler(bind.handler)) << o.Path();
    }
  });

  // The layout the hunt addresses by index.
  const auto levels = static_cast<std::size_t>(kHuntLevelCount);
  ASSERT_EQ(c->LevelsObject->ChildCount(), kHuntLevelCount);
  ASSERT_EQ(c->PlayerPos.size(), levels);
  ASSERT_EQ(c->Objectives.size(), levels);
  ASSERT_EQ(c->Rules.size(), levels);
  EXPECT_EQ(std::set<std::string>(c->Objectives.begin(), c->Objectives.end()).size(), levels);  // one per level
  for (int i = 0; i < kHuntLevelCount; ++i) {
    GameObject* level = c->LevelsObject->Child(i);
    EXPECT_EQ(level->ActiveSelf(), i == 0) << i;  // only the level played is shown
    ASSERT_GE(level->ChildCount(), 2) << i;
    EXPECT_GT(level->Child(1)->ChildCount(), 0) << i;
  }
  EXPECT_EQ(c->Player->Name(), "Player");
  EXPECT_GE(c->Player->ChildCount(), 5);
  // The wolf shows through children 0 and 1 (the swap hides them), its body in the chosen coat.
  EXPECT_EQ(c->Player->GetComponent<MeshVisual>(), nullptr);
  EXPECT_EQ(c->Player->Child(0)->GetComponent<MeshVisual>()->model, "wolf");
  EXPECT_NE(c->Player->Child(0)->GetComponent<SkinnedMeshRenderer>(), nullptr);
  ASSERT_NE(engine.FindByPath("HUD"), nullptr);
  EXPECT_NE(engine.FindByPath("HUD")->GetComponent<Canvas>(), nullptr);
  EXPECT_TRUE(c->ManinCamera->isMain);
  EXPECT_EQ(FindMainCamera(engine), c->ManinCamera);
  EXPECT_EQ(engine.FindObjectOfType<OrbitCamera>()->target, c->Player);

  // Sound sources carry clips; the music loops.
  for (const FieldInfo& f : c->Info().Fields()) {
    if (f.name.find("Sound") == std::string::npos) continue;
    const FieldValue v = f.read(*c);
    ASSERT_EQ(v.objects.size(), 1u) << f.name;
    EXPECT_FALSE(v.objects[0]->GetComponent<SoundSource>()->clip.empty()) << f.name;
  }
  EXPECT_TRUE(c->GPSound->loop);

  // The hunt's things sit on layers 6..11 so the camera's draw distances mean something: trees
  // on 7 and 8, rocks on 9, and each of the layers 6..10 has things to see.
  std::set<int> visibleLayers;
  int trees = 0;
  ForEachObject(engine, [&](GameObject& o) {
    auto* m = o.GetComponent<MeshVisual>();
    if (!m) return;
    visibleLayers.insert(o.Layer());
    // Trees and rocks name a plant of the ground's biome ("pine@forest", "rock@snow").
    if (o.Path().rfind("World/Forest/", 0) == 0) {
      ++trees;
      EXPECT_TRUE(o.Layer() == 7 || o.Layer() == 8) << o.Path();
    }
    if (o.Path().rfind("World/Rocks/", 0) == 0) {
      EXPECT_EQ(o.Layer(), 9) << o.Path();
    }
  });
  EXPECT_GT(trees, 0);
  for (int layer = 6; layer <= 10; ++layer) EXPECT_TRUE(visibleLayers.count(layer)) << layer;

  // An animal's health bar never outlasts the animal: every image over it is culled no later
  // than its body (else a far animal leaves its bar floating over empty grass).
  c->GameStart();  // sets the camera's draw distances
  const Camera* cam = c->ManinCamera;
  int bars = 0;
  ForEachObject(engine, [&](GameObject& o) {
    const auto* body = o.GetComponent<MeshVisual>();
    if (!body || o.Name() != "Body" || !o.Parent() || !o.Parent()->GetComponent<EnemyScript>()) return;
    ASSERT_LT(cam->DrawDistance(o.Layer()), cam->farClip) << "the animals' layer has a draw distance";
    std::function<void(const GameObject&)> walk = [&](const GameObject& g) {
      if (g.GetComponent<Image>()) {
        ++bars;
        EXPECT_LE(cam->DrawDistance(g.Layer()), cam->DrawDistance(o.Layer())) << g.Path();
      }
      for (const GameObject* child : g.Children()) walk(*child);
    };
    walk(*o.Parent());
  });
  EXPECT_GT(bars, 0);
}

// The hunting ground chosen in the shop dresses the hunt: the ground names its biome, every
// tree, rock and bush is one of that biome's plants and the world's ambience is the biome's, with
// the river's course down its bed; the stored choice is only read, and one past the grounds is
// logged and plays as the forest.
TEST(HuntSceneLook, TheChosenEnvironmentSetsTheBiomeOfGroundPlantsAndAmbience) {
  const struct {
    int env;
    const char* biome;
  } cases[] = {{1, "forest"}, {2, "snow"}, {3, "autumn"}, {kHuntingGroundCount + 1, "forest"}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.env);
    ProgressStore store;
    SeedFreshStore(store);
    store.Set(keys::kEnv, k.env);
    Engine engine{store, 3};
    AddGameScenes(engine);
    LogCapture log;
    engine.StartScene(kHuntSceneIndex);
    engine.Step(kDt);
    // A number past the grounds (an edited save) is said, and plays as the first ground.
    EXPECT_EQ(log.Contains("stored ENV " + std::to_string(k.env) + " names no hunting ground"), !IsHuntingGround(k.env));
    GameObject* ground = engine.FindByPath("World/Ground");
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->GetComponent<MeshVisual>()->model, k.biome);
    int plants = 0;
    ForEachObject(engine, [&](GameObject& o) {
      const std::string path = o.Path();
      if (path.rfind("World/Forest/", 0) != 0 && path.rfind("World/Rocks/", 0) != 0 && path.rfind("World/Bushes/", 0) != 0)
        return;
      const std::string& model = o.GetComponent<MeshVisual>()->model;
      EXPECT_EQ(model.substr(model.find('@') + 1), k.biome) << path;
      ++plants;
    });
    EXPECT_GT(plants, 100);
    const auto* ambience = engine.FindByPath("World")->GetComponent<Ambience>();
    ASSERT_NE(ambience, nullptr);
    EXPECT_EQ(BiomeSoundOf(static_cast<BiomeId>(ambience->biome)).name, k.biome);
    GameObject* river = engine.FindByPath("World/River");
    ASSERT_EQ(ambience->streams.size(), 1u);
    const Ambience::Stream& stream = ambience->streams[0];
    EXPECT_FLOAT_EQ(0.5f * (stream.from.x + stream.to.x), river->Position().x) << "down the middle of its bed";
    EXPECT_FLOAT_EQ(glm::length(stream.to - stream.from), river->GetComponent<MeshVisual>()->size.z) << "its whole length";
    EXPECT_EQ(store.GetInt(keys::kEnv.name, 0), k.env);
  }
}

}  // namespace
}  // namespace fh
