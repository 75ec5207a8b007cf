// Level 7: ten coins in a loop around the start, each marked, and three animals in the middle
// of the loop with the deer marked. The tenth coin, or the third kill, completes the level.
#include "scenes/levels/LevelTable.h"

#include <cmath>

#include "kinds/AnimalKinds.h"
#include "platform/GameObject.h"
#include "scenes/levels/LevelKit.h"

namespace fh {

using namespace levels;

void BuildLevel7(Engine& e, GameObject* level, const LevelContext& c) {
  StartRing(e, level, c);
  const Vec3 marked = c.Ahead(30.0f, 0.0f);
  GameObject* targets = Targets(e, level, marked);
  Animal(e, targets, AnimalType::Fox, c.Ahead(22.0f, -12.0f), c);
  Animal(e, targets, AnimalType::Deer, marked, c)->SetActive(false);
  Animal(e, targets, AnimalType::Pig, c.Ahead(40.0f, 10.0f), c);

  GameObject* coins = Holder(e, level, "Coins");
  for (int i = 0; i < 10; ++i) {
    // A loop 25 units across, centred 30 ahead: the coins lie along it a tenth of a turn apart.
    const float a = 0.6283185f * static_cast<float>(i);
    Coin(e, coins, c.Ahead(30.0f + 25.0f * std::cos(a), 25.0f * std::sin(a)), true);
  }
}

}  // namespace fh
