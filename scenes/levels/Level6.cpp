// Level 6: five animals spread wide (ibex, moose, deer, fox, rabbit), each marked.
#include "scenes/levels/LevelTable.h"

#include "kinds/AnimalKinds.h"
#include "platform/GameObject.h"
#include "scenes/levels/LevelKit.h"

namespace fh {

using namespace levels;

void BuildLevel6(Engine& e, GameObject* level, const LevelContext& c) {
  StartRing(e, level, c);
  GameObject* targets = Targets(e, level);
  Animal(e, targets, AnimalType::Ibex, c.Ahead(30.0f, -20.0f), c);
  Animal(e, targets, AnimalType::Moose, c.Ahead(45.0f, 18.0f), c);
  Animal(e, targets, AnimalType::Deer, c.Ahead(65.0f, -8.0f), c);
  Animal(e, targets, AnimalType::Fox, c.Ahead(20.0f, 25.0f), c);
  Animal(e, targets, AnimalType::Rabbit, c.Ahead(75.0f, 15.0f), c);
}

}  // namespace fh
