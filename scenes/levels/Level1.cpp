// Level 1, the tutorial: a path of grey stones (they read on grass, dirt and snow) leads away
// from the start past markers "1" and "2" to marker "3" at its end, with "4" at the end of a
// side path. A rabbit waits near the start; marker "1" reveals the second rabbit and marker "2"
// the third, right by the path ahead, which the wolf is asked to bite: "3" and "4" show only
// once it is down (TutorialPath), so the tutorial ends after a walk of about a hundred metres
// and a bite. The step label names the next step at each marker. Hunting all three rabbits also
// ends it.
#include "scenes/levels/LevelTable.h"

#include <cmath>
#include <vector>

#include "hunt/EnemyScript.h"
#include "hunt/TutorialPath.h"
#include "kinds/AnimalKinds.h"
#include "platform/GameObject.h"
#include "platform/MeshVisual.h"
#include "platform/MinimapMarker.h"
#include "scenes/SceneKit.h"
#include "scenes/levels/LevelKit.h"

namespace fh {

using namespace levels;

namespace {

constexpr float kStoneEvery = 4.0f;  // metres between the path's stones
constexpr Vec3 kStone{0.7f, 0.04f, 0.5f};

// Stones from `from` to `to` (ground points), one every kStoneEvery, the first a step on.
void LayStones(Engine& e, GameObject* trail, Vec3 from, Vec3 to, const LevelContext& c) {
  const Vec3 span = to - from;
  const float length = std::hypot(span.x, span.z);
  for (float along = kStoneEvery; along < length - 1.0f; along += kStoneEvery) {
    const Vec3 p = from + span * (along / length);
    GameObject* stone = kit::Prop(e, trail, "Stone", Shape::Cylinder, kStone, Color::Rgb(150, 140, 120),
                                  c.OnGround(p.x, p.z) + Vec3{0.0f, 0.02f, 0.0f}, kPropLayer);
    stone->GetComponent<MeshVisual>()->castsShadow = false;
  }
}

}  // namespace

void BuildLevel1(Engine& e, GameObject* level, const LevelContext& c) {
  StartRing(e, level, c);
  GameObject* targets = Targets(e, level);
  Animal(e, targets, AnimalType::Rabbit, c.Ahead(16.0f, -6.0f), c, 3.0f);
  Animal(e, targets, AnimalType::Rabbit, c.Ahead(46.0f, 14.0f), c, 3.0f)->SetActive(false);
  GameObject* prey = Animal(e, targets, AnimalType::Rabbit, c.Ahead(74.0f, -2.0f), c, 2.0f);
  prey->SetActive(false);
  // The rabbit to bite shows on the minimap from the moment marker "2" reveals it.
  prey->Child(kGroupAnimalChild)->GetComponent<MinimapMarker>()->SetEnabled(true);

  GameObject* markers = Holder(e, level, "Markers");
  const Vec3 one = c.Ahead(34.0f, 5.0f), two = c.Ahead(60.0f, -6.0f);
  const Vec3 end = c.Ahead(100.0f, 6.0f), side = c.Ahead(90.0f, -22.0f);
  TutorialMarker(e, markers, "1", one);
  TutorialMarker(e, markers, "2", two);
  GameObject* three = TutorialMarker(e, markers, "3", end);
  GameObject* four = TutorialMarker(e, markers, "4", side);

  auto* path = markers->AddComponent<TutorialPath>();
  path->Prey = prey->Child(kGroupAnimalChild)->GetComponent<EnemyScript>();
  path->EndMarkers = {three, four};
  path->Steps = {"Walk along the stone path to the glowing marker.",
                 "Good! Follow the stones on to the next marker.",
                 "A rabbit waits by the path ahead: walk up to it and bite it.",
                 "Well bitten! The last marker now glows at the end of the path."};

  GameObject* trail = Holder(e, level, "Trail");
  const Vec3 bend = c.Ahead(80.0f, 0.0f);
  LayStones(e, trail, c.start, one, c);
  LayStones(e, trail, one, two, c);
  LayStones(e, trail, two, bend, c);
  LayStones(e, trail, bend, end, c);
  LayStones(e, trail, bend, side, c);
}

}  // namespace fh
