// Level 4: the wolf's family waits beside it. Three ghosts drift in the glade (child 2), to be
// carried with the pick button, and a healing plant grows by the rocks (child 3). The third
// ghost reveals the den (child 4) and its "Complete" zone (the den's child 1). The three
// animals of the glade stand still on this level; hunting all of them also completes it.
#include "scenes/levels/LevelTable.h"

#include "kinds/AnimalKinds.h"
#include "platform/GameObject.h"
#include "scenes/SceneKit.h"
#include "scenes/levels/LevelKit.h"

namespace fh {

using namespace levels;

void BuildLevel4(Engine& e, GameObject* level, const LevelContext& c) {
  StartRing(e, level, c);
  const Vec3 marked = c.Ahead(30.0f, 0.0f);
  GameObject* targets = Targets(e, level, marked);
  Animal(e, targets, AnimalType::Sheep, c.Ahead(24.0f, -10.0f), c);
  Animal(e, targets, AnimalType::Deer, marked, c)->SetActive(false);
  Animal(e, targets, AnimalType::Rabbit, c.Ahead(36.0f, 12.0f), c);

  GameObject* ghosts = Holder(e, level, "Ghosts");
  Pickup(e, ghosts, tags::kGhost, c.Ahead(15.0f, 15.0f));
  Pickup(e, ghosts, tags::kGhost, c.Ahead(45.0f, -18.0f));
  Pickup(e, ghosts, tags::kGhost, c.Ahead(55.0f, 10.0f));

  GameObject* garden = Holder(e, level, "Garden");
  Pickup(e, garden, tags::kPlant, c.Ahead(20.0f, -25.0f));

  GameObject* den = Holder(e, level, "Den");  // child kLevelDenChild; its zone is child kDenZoneChild
  const Vec3 denAt = c.Ahead(8.0f, -6.0f);
  kit::Prop(e, den, "Mound", Shape::Sphere, {4.0f, 1.6f, 4.0f}, Color::Rgb(110, 86, 60), denAt + Vec3{-3.0f, 0.4f, 0.0f},
            kPropLayer);
  Zone(e, den, tags::kComplete, denAt)->SetActive(false);
  den->SetActive(false);
}

}  // namespace fh
