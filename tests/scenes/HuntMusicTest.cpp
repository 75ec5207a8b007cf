// The hunt's score follows the hunt (hunt/HuntMusic in the real hunt scene): exploring until a
// bear closes on the wolf or its health falls under 30, danger then, exploring again after;
// each kill plays the kill's sting; each level has its own seed.
#include <gtest/gtest.h>

#include "hunt/EnemyScript.h"
#include "hunt/GameplayHandlerScript.h"
#include "hunt/HuntMusic.h"
#include "kinds/StoreKeys.h"
#include "platform/GameObject.h"
#include "platform/MusicScore.h"
#include "platform/SoundSource.h"
#include "tests/support/FreshScene.h"

namespace fh {
namespace {

constexpr float kDt = 1.0f / 60.0f;

struct Hunt : test::FreshScene {
  GameplayHandlerScript* c;
  MusicScore* score;
  SoundSource* sting;
  explicit Hunt(int level)
      : FreshScene(1, [level](ProgressStore& s) { s.Set(keys::kCurrentLevel, level); }),
        c(engine.FindObjectOfType<GameplayHandlerScript>()),
        score(engine.FindByPath("Sounds/Music")->GetComponent<MusicScore>()),
        sting(engine.FindByPath("Sounds/KillSting")->GetComponent<SoundSource>()) {}
  MusicMood After(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Step(kDt);
    return score->mood;
  }
};

TEST(HuntMusic, LowHealthIsDangerAndItPassesWhenTheWolfRecovers) {
  Hunt h(1);
  ASSERT_NE(h.score, nullptr);
  EXPECT_EQ(h.score->seed, HuntMusic::kSeedBase + 1);
  EXPECT_EQ(h.After(), MusicMood::Explore);
  h.c->ObjectiveOkBtnClicked();
  EXPECT_EQ(h.After(), MusicMood::Explore);
  h.c->currenthealth = 29.0f;
  EXPECT_EQ(h.After(), MusicMood::Danger);
  h.c->currenthealth = 30.0f;
  EXPECT_EQ(h.After(), MusicMood::Explore);
  h.c->currenthealth = 10.0f;
  h.c->isGameStart = false;  // the hunt over: no danger left to play
  EXPECT_EQ(h.After(), MusicMood::Explore);
}

TEST(HuntMusic, ABearOnTheWolfsHeelsIsDangerAndOneFarOffIsNot) {
  Hunt h(10);
  EXPECT_EQ(h.score->seed, HuntMusic::kSeedBase + 10);
  h.c->ObjectiveOkBtnClicked();
  EXPECT_EQ(h.After(), MusicMood::Explore);
  EnemyScript* bear = nullptr;
  for (EnemyScript* a : h.engine.FindObjectsOfType<EnemyScript>())
    if (a->AnimalTyp == AnimalType::Bear) bear = a;
  ASSERT_NE(bear, nullptr);
  h.c->Player->SetPosition(bear->Object().Position() + Vec3{EnemyScript::kChaseRange - 1.0f, 0.0f, 0.0f});
  EXPECT_EQ(h.After(), MusicMood::Danger);
  h.c->Player->SetPosition(bear->Object().Position() + Vec3{EnemyScript::kSightRange + 5.0f, 0.0f, 0.0f});
  EXPECT_EQ(h.After(), MusicMood::Explore);
}

TEST(HuntMusic, EachKillOfTheRunningHuntPlaysTheSting) {
  Hunt h(1);
  h.c->UpdateKillCount(1);  // before the hunt runs: no sting
  h.After();
  EXPECT_EQ(h.sting->PlayCount(), 0);
  h.c->ObjectiveOkBtnClicked();
  h.After();
  h.c->UpdateKillCount(1);
  h.After();
  EXPECT_EQ(h.sting->PlayCount(), 1);
  h.After(10);
  EXPECT_EQ(h.sting->PlayCount(), 1) << "once per kill";
  h.c->UpdateKillCount(1);
  h.After();
  EXPECT_EQ(h.sting->PlayCount(), 2);
  EXPECT_EQ(h.sting->bus, SoundBus::Music);
}

}  // namespace
}  // namespace fh
