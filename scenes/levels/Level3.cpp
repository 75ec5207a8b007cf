// Level 3: the glowing power on a shrine far ahead, marked on the minimap once the hunt starts.
// On the way the wolf fords a stream ("JumpStop": the fade and its model swap). Picking the
// power up completes the level and unlocks the second skill.
#include "scenes/levels/LevelTable.h"

#include "kinds/AnimalKinds.h"
#include "platform/GameObject.h"
#include "scenes/SceneKit.h"
#include "scenes/levels/LevelKit.h"

namespace fh {

using namespace levels;

void BuildLevel3(Engine& e, GameObject* level, const LevelContext& c) {
  StartRing(e, level, c);
  const Vec3 shrine = c.Ahead(95.0f, 6.0f);
  GameObject* targets = Targets(e, level, shrine);
  kit::Prop(e, targets, "Shrine", Shape::Cylinder, {2.4f, 0.6f, 2.4f}, Color::Rgb(130, 128, 120),
            shrine + Vec3{0.0f, 0.3f, 0.0f}, kPropLayer);
  Pickup(e, targets, tags::kPower, shrine + Vec3{0.0f, 0.6f, 0.0f})->SetActive(false);

  GameObject* ford = Holder(e, level, "Ford");
  Zone(e, ford, tags::kJumpStop, c.Ahead(48.0f, 3.0f), 4.0f);

  GameObject* wildlife = Holder(e, level, "Wildlife");
  Animal(e, wildlife, AnimalType::Sheep, c.Ahead(30.0f, -18.0f), c);
  Animal(e, wildlife, AnimalType::Rabbit, c.Ahead(70.0f, 20.0f), c);
}

}  // namespace fh
