// Level 5: a first real hunt: a deer, a fox, a sheep and a pig, each marked.
#include "scenes/levels/LevelTable.h"

#include "kinds/AnimalKinds.h"
#include "platform/GameObject.h"
#include "scenes/levels/LevelKit.h"

namespace fh {

using namespace levels;

void BuildLevel5(Engine& e, GameObject* level, const LevelContext& c) {
  StartRing(e, level, c);
  GameObject* targets = Targets(e, level);
  Animal(e, targets, AnimalType::Deer, c.Ahead(25.0f, -10.0f), c);
  Animal(e, targets, AnimalType::Fox, c.Ahead(35.0f, 15.0f), c);
  Animal(e, targets, AnimalType::Sheep, c.Ahead(50.0f, -5.0f), c);
  Animal(e, targets, AnimalType::Pig, c.Ahead(60.0f, 20.0f), c);
}

}  // namespace fh
