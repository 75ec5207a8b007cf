// Level 2: four coins in the clearing ahead, each marked on the minimap with its glow lit when
// the hunt starts; the second coin collected completes the level. Rabbits graze about.
#include "scenes/levels/LevelTable.h"

#include "kinds/AnimalKinds.h"
#include "platform/GameObject.h"
#include "scenes/levels/LevelKit.h"

namespace fh {

using namespace levels;

void BuildLevel2(Engine& e, GameObject* level, const LevelContext& c) {
  StartRing(e, level, c);
  GameObject* targets = Targets(e, level);
  Coin(e, targets, c.Ahead(45.0f, -15.0f), false);
  Coin(e, targets, c.Ahead(70.0f, 20.0f), false);
  Coin(e, targets, c.Ahead(90.0f, -5.0f), false);
  Coin(e, targets, c.Ahead(40.0f, 40.0f), false);

  GameObject* wildlife = Holder(e, level, "Wildlife");
  Animal(e, wildlife, AnimalType::Rabbit, c.Ahead(30.0f, 10.0f), c);
  Animal(e, wildlife, AnimalType::Rabbit, c.Ahead(60.0f, -25.0f), c);
}

}  // namespace fh
