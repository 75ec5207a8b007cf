// Level 10, the last hunt: two bears, a moose, a deer, an ibex and a pig, each marked.
#include "scenes/levels/LevelTable.h"

#include "kinds/AnimalKinds.h"
#include "platform/GameObject.h"
#include "scenes/levels/LevelKit.h"

namespace fh {

using namespace levels;

void BuildLevel10(Engine& e, GameObject* level, const LevelContext& c) {
  StartRing(e, level, c);
  GameObject* targets = Targets(e, level);
  Animal(e, targets, AnimalType::Bear, c.Ahead(40.0f, -20.0f), c);
  Animal(e, targets, AnimalType::Moose, c.Ahead(25.0f, 15.0f), c);
  Animal(e, targets, AnimalType::Deer, c.Ahead(55.0f, 10.0f), c);
  Animal(e, targets, AnimalType::Ibex, c.Ahead(30.0f, -35.0f), c);
  Animal(e, targets, AnimalType::Pig, c.Ahead(70.0f, -5.0f), c);
  Animal(e, targets, AnimalType::Bear, c.Ahead(75.0f, 30.0f), c);
}

}  // namespace fh
