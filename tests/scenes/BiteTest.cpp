// Bites in the real hunt scene: Space bites the animal in the cone in front of the wolf, even
// one that is not dead ahead, and each bite is one hit of it, so a rabbit dies from one and a
// bear from four; an animal behind the wolf is not bitten. A bite shows: the wolf's bite clip,
// a tuft of fur where it lands, the animal's stagger.
#include <gtest/gtest.h>

#include <cmath>

#include "hunt/AnimalController.h"
#include "hunt/EnemyScript.h"
#include "hunt/GameplayHandlerScript.h"
#include "hunt/HitReaction.h"
#include "platform/Animator.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/MeshVisual.h"
#include "platform/SoundSource.h"
#include "platform/Text.h"
#include "platform/ProgressStore.h"
#include "progress/FreshStore.h"
#include "scenes/SceneList.h"
#include "tests/support/Frames.h"

namespace fh {
namespace {

constexpr float kDt = 1.0f / 60.0f;

struct BiteCase {
  int level;
  AnimalType kind;
  int bitesToKill;
};

class BiteTest : public ::testing::TestWithParam<BiteCase> {
 protected:
  ProgressStore store;
  Engine engine{store, 5};

  void Run(float seconds) {
    test::RunFrames(engine, seconds, kDt);
  }
};

TEST_P(BiteTest, EachBiteIsOneHitOfTheAnimalInFront) {
  const BiteCase& p = GetParam();
  SeedFreshStore(store);
  store.SetInt("CurrentLevel", p.level);
  AddGameScenes(engine);
  engine.StartScene(kHuntSceneIndex);
  engine.Step(kDt);
  auto* c = engine.FindObjectOfType<GameplayHandlerScript>();
  ASSERT_NE(c, nullptr);
  c->ObjectiveOkBtnClicked();
  engine.Step(kDt);

  EnemyScript* animal = nullptr;
  for (EnemyScript* e : engine.FindObjectsOfType<EnemyScript>())
    if (e->AnimalTyp == p.kind) animal = e;
  ASSERT_NE(animal, nullptr) << "level " << p.level << " has no animal of this kind";
  // The wolf's body contact is a bite of its own; here only the bite trigger may touch.
  c->Player->GetComponent<Collider>()->SetEnabled(false);

  GameObject& prey = animal->Object();
  Input& input = engine.System<Input>();
  // Beside the animal, 40 degrees off its line, facing along +z (or away from it).
  auto standBeside = [&](float yaw) {
    const Vec3 at = prey.Position();
    c->Player->SetPosition(at - Vec3{std::sin(0.698f), 0.0f, std::cos(0.698f)} * 2.2f);
    c->Player->SetLocalEulerAngles({0.0f, yaw, 0.0f});
  };
  auto bite = [&] {
    input.PressKey("Space");
    engine.Step(kDt);
    input.ReleaseKey("Space");
    Run(0.5f);
  };
  standBeside(180.0f);
  bite();
  EXPECT_FLOAT_EQ(animal->HealthBar->FillAmount(), 1.0f) << "an animal behind the wolf was bitten";

  const int killsBefore = c->currentKillCount;
  MeshVisual* body = prey.Child(0)->GetComponent<MeshVisual>();
  const Color coat = body->color;
  for (int n = 1; n <= p.bitesToKill; ++n) {
    ASSERT_GT(animal->HealthBar->FillAmount(), EnemyScript::kDeadFill) << "dead before bite " << n;
    standBeside(0.0f);
    const Vec3 before = prey.Position();
    const int hits = c->HitSound->PlayCount();
    input.PressKey("Space");
    engine.Step(kDt);
    input.ReleaseKey("Space");
    engine.Step(kDt);
    // The bite lands: the body flashes, the hit sounds, a tuft of fur bursts from it, the wolf
    // snaps through its bite's clip and the animal is knocked back, staggering if it lives.
    EXPECT_NE(body->color, coat) << "bite " << n;
    EXPECT_EQ(c->HitSound->PlayCount(), hits + 1);
    GameObject* tuft = prey.GetComponent<HitReaction>()->Tuft;
    ASSERT_NE(tuft, nullptr);
    EXPECT_TRUE(tuft->ActiveInHierarchy());
    EXPECT_LT(glm::distance(tuft->Position(), prey.Position()), 2.0f);
    EXPECT_EQ(c->Player->GetComponent<Animator>()->CurrentClip(), "Bite");
    if (n < p.bitesToKill) {
      engine.Step(kDt);
      EXPECT_EQ(prey.GetComponent<Animator>()->CurrentClip(), "Hit");
    }
    Run(0.5f);
    EXPECT_EQ(body->color, coat);
    EXPECT_FALSE(tuft->ActiveInHierarchy());
    EXPECT_NE(c->Player->GetComponent<Animator>()->CurrentClip(), "Bite");
    if (n < p.bitesToKill) {
      const Vec3 from = c->Player->Position();
      EXPECT_GT(glm::length(Vec2{prey.Position().x - from.x, prey.Position().z - from.z}),
                glm::length(Vec2{before.x - from.x, before.z - from.z}) - 1e-3f);
    }
  }
  // The kill's rewards float up on the HUD.
  bool floated = false;
  for (GameObject* o : c->RewardText->Object().Parent()->Children())
    if (o != &c->RewardText->Object() && o->Name() == "RewardText" && o->ActiveSelf())
      floated = floated || o->GetComponent<Text>()->GetText() == "+50 XP   +50 Cash   +2 Diamonds";
  EXPECT_TRUE(floated);
  EXPECT_LE(animal->HealthBar->FillAmount(), EnemyScript::kDeadFill);
  EXPECT_EQ(c->currentKillCount, killsBefore + 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BiteTest,
                         ::testing::Values(BiteCase{1, AnimalType::Rabbit, 1}, BiteCase{9, AnimalType::Bear, 4}),
                         [](const auto& info) { return info.param.kind == AnimalType::Bear ? "Bear" : "Rabbit"; });

}  // namespace
}  // namespace fh
