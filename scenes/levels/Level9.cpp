// Level 9: the bear's pack: a fox, the bear (the marked target) and a pig.
#include "scenes/levels/LevelTable.h"

#include "kinds/AnimalKinds.h"
#include "platform/GameObject.h"
#include "scenes/levels/LevelKit.h"

namespace fh {

using namespace levels;

void BuildLevel9(Engine& e, GameObject* level, const LevelContext& c) {
  StartRing(e, level, c);
  const Vec3 marked = c.Ahead(60.0f, 5.0f);
  GameObject* targets = Targets(e, level, marked);
  Animal(e, targets, AnimalType::Fox, c.Ahead(30.0f, -20.0f), c);
  Animal(e, targets, AnimalType::Bear, marked, c)->SetActive(false);
  Animal(e, targets, AnimalType::Pig, c.Ahead(45.0f, 30.0f), c);
}

}  // namespace fh
