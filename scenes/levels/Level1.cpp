// Level 1, the tutorial: a path of markers "1" to "4" ahead of the wolf. A rabbit waits by the
// path; marker "1" reveals the second rabbit, marker "2" the third; marker "3" (at the end of
// the path) or "4" (on the side path) ends the tutorial. Hunting all three rabbits also ends it.
#include "scenes/levels/LevelTable.h"

#include "kinds/AnimalKinds.h"
#include "platform/GameObject.h"
#include "scenes/levels/LevelKit.h"

namespace fh {

using namespace levels;

void BuildLevel1(Engine& e, GameObject* level, const LevelContext& c) {
  StartRing(e, level, c);
  GameObject* targets = Targets(e, level);
  Animal(e, targets, AnimalType::Rabbit, c.Ahead(18.0f, -7.0f), c, 3.0f);
  Animal(e, targets, AnimalType::Rabbit, c.Ahead(42.0f, 8.0f), c, 3.0f)->SetActive(false);
  Animal(e, targets, AnimalType::Rabbit, c.Ahead(75.0f, -8.0f), c, 3.0f)->SetActive(false);

  GameObject* markers = Holder(e, level, "Markers");
  TutorialMarker(e, markers, "1", c.Ahead(30.0f, 0.0f));
  TutorialMarker(e, markers, "2", c.Ahead(62.0f, 4.0f));
  TutorialMarker(e, markers, "3", c.Ahead(95.0f, 0.0f));
  TutorialMarker(e, markers, "4", c.Ahead(80.0f, -25.0f));
}

}  // namespace fh
