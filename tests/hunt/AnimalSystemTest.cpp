// The pass over the animals' packed data against the rules run one animal at a time: the same
// hunt, changed between raises the same way, driven once by raising Move and once by calling
// every subscribed animal's UpdateMovement in subscription order, leaves every animal, the
// controller and the random generator the same after every raise.
//
// Between raises the wolf walks among them, animals are moved (by hand, by their group, by a new
// parent), hit and killed, hidden and shown again, the hunt is paused, a second animal sits on
// one object, and late animals follow another wolf, which an animal carries (so the pass meets
// every case it treats apart, turning the animals as it ends and, once something it reads sits
// under an animal, at once).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "hunt/AnimalSystem.h"
#include "hunt/EnemyScript.h"
#include "hunt/GameplayHandlerScript.h"
#include "platform/Animator.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/NavAgent.h"
#include "platform/ProgressStore.h"
#include "scenes/AnimalKit.h"

namespace fh {
namespace {

constexpr int kAnimals = 150;
constexpr int kRaises = 90;

class Herd {
 public:
  explicit Herd(bool byPass) : byPass_(byPass) {
    engine_.AddScene("Gameplay", [this](Engine& e) {
      controller_ = e.CreateObject("Controller")->AddComponent<GameplayHandlerScript>();
      wolf_ = e.CreateObject("Wolf");
      wolf_->SetTag("Player");
      wolf_->AddComponent<SphereCollider>(0.5f);
      otherWolf_ = e.CreateObject("OtherWolf");
      otherWolf_->SetPosition({40, 0, 0});
      controller_->Player = wolf_;
      GameObject* level = e.CreateObject("Level1", e.CreateObject("Levels"));
      e.CreateObject("Intro", level);
      targets_ = e.CreateObject("Targets", level);
      // Rings around the wolf's walk: some always far, most crossed by it.
      for (int i = 0; i < kAnimals; ++i) {
        const float angle = static_cast<float>(i) * 2.39996f;
        const float r = 1.0f + static_cast<float>(i % 37) * 1.1f;
        const Vec3 at{std::cos(angle) * r, 0.0f, std::sin(angle) * r};
        std::vector<Vec3> points;
        for (int k = 0; k <= i % 3; ++k) points.push_back(at + Vec3{static_cast<float>(k * 2 - 2), 0.0f, static_cast<float>(3 - k)});
        animals_.push_back(SpawnAnimal(e, targets_, static_cast<AnimalType>(i % kAnimalTypeCount), at, points));
      }
      // Every turn of its carrier moves it: the bear nearest the wolf's walk late in the hunt,
      // which turns after the wolf while it chases it.
      const auto gap = [&](EnemyScript* a) {
        float nearest = 1e9f;
        for (int n = 70; n < kRaises; ++n) nearest = std::min(nearest, glm::distance(a->Object().Position(), WolfAt(n)));
        return a->AnimalTyp == AnimalType::Bear ? nearest : 1e9f;
      };
      const auto carrier = std::min_element(animals_.begin(), animals_.end(), [&](EnemyScript* a, EnemyScript* b) { return gap(a) < gap(b); });
      otherWolf_->SetParent(&(*carrier)->Object());
    });
    engine_.StartScene(0);
    order_ = animals_;
    controller_->isGameStart = true;
  }
  Herd(const Herd&) = delete;
  Herd& operator=(const Herd&) = delete;

  // One raise of Move: through the pass, or each subscribed animal's own step in order.
  void Raise() {
    if (byPass_) {
      GameplayHandlerScript::Move.Raise();
    } else {
      for (EnemyScript* a : order_) a->UpdateMovement();
    }
  }

  // Where the wolf walks to after raise `n`.
  static Vec3 WolfAt(int n) {
    const float t = static_cast<float>(n);
    return {std::sin(t * 0.11f) * 30.0f, 0.0f, std::cos(t * 0.07f) * 30.0f};
  }

  // What the world does between raise `n` and the next.
  void Between(int n) {
    wolf_->SetPosition(WolfAt(n));
    // Agents walk: every fourth animal a little toward its destination.
    for (std::size_t i = static_cast<std::size_t>(n % 4); i < animals_.size(); i += 4) {
      GameObject& o = animals_[i]->Object();
      const Vec3 to = o.GetComponent<NavAgent>()->Destination() - o.Position();
      if (glm::length(to) > 0.5f) o.SetPosition(o.Position() + glm::normalize(to) * 0.5f);
    }
    switch (n) {
      case 5: animals_[60]->Object().Parent()->SetPosition({3, 0, 3}); break;       // its group moves
      case 9: animals_[61]->Object().SetPosition({-2, 0, 1}); break;                // moved by hand
      case 12: Hit(animals_[3]), Hit(animals_[11]); break;                         // hurt, then dead
      case 13: Hit(animals_[3]), animals_[40]->TriggerEntered(*Burst()); break;    // a skill kill far off
      case 20: Hide(animals_[7]), Hide(animals_[8]), Hide(animals_[100]); break;
      case 25: Show(animals_[8]); break;
      case 30: controller_->isGameStart = false; break;
      case 33: controller_->isGameStart = true; break;
      case 36: {  // a second animal on one object, followed only by reading it every raise
        GameObject& o = animals_[21]->Object();
        auto* extra = o.AddComponent<EnemyScript>();
        extra->AnimalTyp = AnimalType::Deer;
        animals_.push_back(extra);
        order_.push_back(extra);
        break;
      }
      case 40: animals_[90]->Object().SetParent(animals_[91]->Object().Parent()); break;
      case 45:  // late animals that follow another wolf
        controller_->Player = otherWolf_;
        Show(animals_[7]);
        Show(animals_[100]);
        break;
      case 50: otherWolf_->SetPosition({5, 0, -5}); break;
      case 60: for (int i = 0; i < 30; ++i) Hide(animals_[static_cast<std::size_t>(110 + i)]); break;
      case 70: for (int i = 0; i < 30; ++i) Show(animals_[static_cast<std::size_t>(110 + i)]); break;
      default: break;
    }
  }

  // Everything a raise may write, for every animal.
  std::string Snapshot() {
    std::string out = controller_->AttackingAnimal + "\n";
    char line[512];
    for (EnemyScript* a : animals_) {
      GameObject& o = a->Object();
      const auto* animator = o.GetComponent<Animator>();
      const Vec3 dest = o.GetComponent<NavAgent>()->Destination();
      const Quat r = o.Rotation();
      std::snprintf(line, sizeof line, "%s m%d f%d d%d look%d p%d dis%a dest %a %a %a rot %a %a %a %a\n", o.Name().c_str(),
                    animator->GetBool("Moving"), animator->GetBool("Fighting"), animator->GetBool("Dead"), a->islook,
                    a->currentPoint, a->DisPoint, dest.x, dest.y, dest.z, r.w, r.x, r.y, r.z);
      out += line;
    }
    return out;
  }

  int NextRandom() { return engine_.Rng().Range(0, 1 << 30); }
  std::size_t Subscribed() const { return GameplayHandlerScript::Move.Count(); }
  std::size_t Followed() { return engine_.System<AnimalSystem>().AnimalCount(); }

 private:
  void Hit(EnemyScript* a) { a->TriggerEntered(*wolf_->GetComponent<Collider>()); }
  Collider* Burst() {
    GameObject* burst = engine_.CreateObject("Burst");
    burst->SetTag("SkillCollider");
    return burst->AddComponent<SphereCollider>(1.0f);
  }
  void Hide(EnemyScript* a) {
    a->Object().SetActive(false);
    order_.erase(std::remove(order_.begin(), order_.end(), a), order_.end());
  }
  void Show(EnemyScript* a) {
    a->Object().SetActive(true);
    order_.push_back(a);
  }

  bool byPass_;
  ProgressStore store_;
  Engine engine_{store_, 11};
  GameplayHandlerScript* controller_ = nullptr;
  GameObject* wolf_ = nullptr;
  GameObject* otherWolf_ = nullptr;
  GameObject* targets_ = nullptr;
  std::vector<EnemyScript*> animals_;  // as spawned, then added ones
  std::vector<EnemyScript*> order_;    // the subscribed ones, in subscription order
};

TEST(AnimalSystem, ThePassLeavesWhatTheRulesOneAnimalAtATimeLeave) {
  std::vector<std::string> byRules;
  int rulesRandom = 0;
  {
    Herd herd(false);
    for (int n = 0; n < kRaises; ++n) {
      herd.Raise();
      byRules.push_back(herd.Snapshot());
      herd.Between(n);
    }
    rulesRandom = herd.NextRandom();
  }
  Herd herd(true);
  for (int n = 0; n < kRaises; ++n) {
    herd.Raise();
    ASSERT_EQ(herd.Snapshot(), byRules[static_cast<std::size_t>(n)]) << "after raise " << n;
    herd.Between(n);
  }
  EXPECT_EQ(herd.NextRandom(), rulesRandom) << "the same waypoint choices, in the same order";
  EXPECT_EQ(herd.Subscribed(), herd.Followed()) << "one Move entry and one slot an animal";
  EXPECT_NE(byRules.front(), byRules.back()) << "the raises changed something";
}

}  // namespace
}  // namespace fh
