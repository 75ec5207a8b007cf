// Level 8: a mixed herd of six (two deer, a moose, a sheep, a pig, a fox), each marked.
#include "scenes/levels/LevelTable.h"

#include "kinds/AnimalKinds.h"
#include "platform/GameObject.h"
#include "scenes/levels/LevelKit.h"

namespace fh {

using namespace levels;

void BuildLevel8(Engine& e, GameObject* level, const LevelContext& c) {
  StartRing(e, level, c);
  GameObject* targets = Targets(e, level);
  Animal(e, targets, AnimalType::Deer, c.Ahead(25.0f, -15.0f), c);
  Animal(e, targets, AnimalType::Deer, c.Ahead(30.0f, 15.0f), c);
  Animal(e, targets, AnimalType::Moose, c.Ahead(50.0f, 0.0f), c);
  Animal(e, targets, AnimalType::Sheep, c.Ahead(60.0f, -25.0f), c);
  Animal(e, targets, AnimalType::Pig, c.Ahead(70.0f, 20.0f), c);
  Animal(e, targets, AnimalType::Fox, c.Ahead(40.0f, 35.0f), c);
}

}  // namespace fh
