#include "scenes/levels/LevelKit.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <vector>

#include "platform/Collider.h"
#include "platform/Log.h"
#include "platform/MinimapMarker.h"
#include "platform/SolidBodies.h"
#include "platform/TerrainRelief.h"
#include "platform/TextFormat.h"
#include "hunt/EnemyScript.h"
#include "hunt/HitReaction.h"
#include "scenes/AnimalKit.h"
#include "scenes/SceneKit.h"
#include "scenes/levels/LevelTable.h"

namespace fh {

Vec3 LevelContext::OnGround(float x, float z) const { return {x, TerrainRelief(x, z, groundSize), z}; }

// The offset is laid out in the wolf's starting frame, so a level keeps its plan when its start
// pose in the table is moved or turned. The height of the sum is dropped and read from the relief
// instead.
Vec3 LevelContext::Ahead(float forward, float right) const {
  const Quat turn = FromEulerDegrees({0.0f, startYaw, 0.0f});
  const Vec3 p = start + turn * (kForward * forward + kRight * right);
  return OnGround(p.x, p.z);
}

void BuildLevel(Engine& e, GameObject* level, const LevelContext& c) {
  // Checks the 1-based number before it indexes the table: level 10 reads row 9, while 0 and 11
  // are logged and leave the level object as it was.
  if (c.level < 1 || c.level > kHuntLevelCount) {
    Log("BuildLevel: there is no level " + FormatInt(c.level) + " (levels are 1.." + FormatInt(kHuntLevelCount) +
        "); nothing was built");
    return;
  }
  kHuntLevels[c.level - 1].build(e, level, c);
}

namespace levels {

namespace {

using kit::kGlow;
using kit::kGold;
constexpr float kFloat = 0.8f;  // pick-ups hover this far above the ground

}  // namespace

GameObject* StartRing(Engine& e, GameObject* level, const LevelContext& c) {
  GameObject* ring = kit::Prop(e, level, "StartRing", Shape::Cylinder, {3.0f, 0.05f, 3.0f}, kGlow,
                               c.start + Vec3{0.0f, 0.05f, 0.0f}, kEffectLayer);
  ring->GetComponent<MeshVisual>()->castsShadow = false;
  return ring;
}

GameObject* Targets(Engine& e, GameObject* level, Vec3 markAt) {
  GameObject* targets = e.CreateObject("Targets", level);
  targets->SetPosition(markAt);
  targets->SetActive(false);
  return targets;
}

GameObject* Holder(Engine& e, GameObject* level, const std::string& name) { return e.CreateObject(name, level); }

GameObject* Coin(Engine& e, GameObject* parent, Vec3 ground, bool shown) {
  const int n = parent->ChildCount() + 1;
  // Upright and larger than the wolf's head, so its face catches the eye from 40 m at any
  // quality; the "coin" model turns and bobs on its own.
  GameObject* coin = kit::Prop(e, parent, "Coin" + std::to_string(n), Shape::Model, {1.4f, 1.4f, 1.4f}, kGold,
                               ground + Vec3{0.0f, kFloat, 0.0f}, kTargetLayer, "coin");
  coin->SetTag(tags::kCoin);
  coin->AddComponent<SphereCollider>(kPickupReach);
  coin->AddComponent<MinimapMarker>("dot", kGold, 2.5f)->SetEnabled(shown);
  GameObject* glow = kit::Prop(e, coin, "Glow", Shape::Sphere, {2.4f, 2.4f, 2.4f}, kGlow.WithAlpha(0.3f),
                               coin->Position(), kTargetLayer);
  glow->GetComponent<MeshVisual>()->castsShadow = false;
  glow->SetActive(shown);
  return coin;
}

GameObject* Pickup(Engine& e, GameObject* parent, std::string_view tag, Vec3 ground) {
  GameObject* p = nullptr;
  if (tag == tags::kGhost) {
    // The "ghost" model bobs on its own.
    p = kit::Prop(e, parent, "Ghost" + std::to_string(parent->ChildCount() + 1), Shape::Model, {0.8f, 1.3f, 0.8f},
                  Color::Rgb(225, 235, 255, 0.8f), ground + Vec3{0.0f, kFloat + 0.4f, 0.0f}, kTargetLayer, "ghost");
  } else if (tag == tags::kPower) {
    // The "orb" model turns and bobs on its own.
    p = kit::Prop(e, parent, "Power", Shape::Model, {1.0f, 1.0f, 1.0f}, Color::Rgb(90, 200, 255),
                  ground + Vec3{0.0f, kFloat + 0.3f, 0.0f}, kTargetLayer, "orb");
    GameObject* glow = kit::Prop(e, p, "Glow", Shape::Sphere, {2.2f, 2.2f, 2.2f}, Color::Rgb(120, 220, 255, 0.3f),
                                 p->Position(), kTargetLayer);
    glow->GetComponent<MeshVisual>()->castsShadow = false;
    p->AddComponent<MinimapMarker>("star", kGold, 4.0f)->SetEnabled(false);
  } else {
    assert(tag == tags::kPlant && "Pickup: the pick-ups are \"Ghost\", \"power\" and \"Plant\"");
    p = kit::Prop(e, parent, "Plant", Shape::Cone, {0.8f, 1.1f, 0.8f}, Color::Rgb(90, 190, 80),
                  ground + Vec3{0.0f, 0.55f, 0.0f}, kPropLayer);
    p->AddComponent<MinimapMarker>("star", Color::Rgb(90, 190, 80), 3.0f);
  }
  p->SetTag(tag);
  p->AddComponent<SphereCollider>(kPickupReach);
  return p;
}

GameObject* Zone(Engine& e, GameObject* parent, std::string_view tag, Vec3 ground, float radius) {
  assert((tag == tags::kComplete || tag == tags::kJumpStop) && "Zone: the zones are \"Complete\" and \"JumpStop\"");
  const Color colour = tag == tags::kComplete ? Color::Rgb(120, 230, 120, 0.45f) : Color::Rgb(120, 180, 255, 0.45f);
  GameObject* z = kit::Prop(e, parent, std::string(tag) + "Zone", Shape::Cylinder, {radius * 2.0f, 0.05f, radius * 2.0f}, colour,
                            ground + Vec3{0.0f, 0.05f, 0.0f}, kEffectLayer);
  z->GetComponent<MeshVisual>()->castsShadow = false;
  z->SetTag(tag);
  z->AddComponent<BoxCollider>(Vec3{radius * 2.0f, 3.0f, radius * 2.0f}, Vec3{0.0f, 1.5f, 0.0f});
  // The den's zone is a goal and shows as one; a stream's crossing is a small dot, so a target's
  // star on the same bearing (level 3's power beyond its ford) still shows beside it.
  if (tag == tags::kComplete)
    z->AddComponent<MinimapMarker>("star", colour.WithAlpha(1.0f), 3.0f);
  else
    z->AddComponent<MinimapMarker>("dot", colour.WithAlpha(1.0f), 1.5f);
  return z;
}

// Markers get no tag; the validator recognises them by name, so the name has to be exactly the
// digit.
GameObject* TutorialMarker(Engine& e, GameObject* parent, const std::string& name, Vec3 ground) {
  GameObject* m = kit::Prop(e, parent, name, Shape::Cylinder, {1.2f, 2.4f, 1.2f}, Color::Rgb(255, 220, 90, 0.7f),
                            ground + Vec3{0.0f, 1.2f, 0.0f}, kEffectLayer);
  m->GetComponent<MeshVisual>()->castsShadow = false;
  m->AddComponent<SphereCollider>(kPickupReach);
  m->AddComponent<MinimapMarker>("star", kGold, 3.0f);
  return m;
}

GameObject* Animal(Engine& e, GameObject* parent, AnimalType type, Vec3 ground, const LevelContext& c, float roam) {
  std::vector<Vec3> points;
  for (int i = 0; i < 3; ++i) {
    const float a = 2.0943951f * static_cast<float>(i) + 0.5f;  // a third of a turn apart
    points.push_back(c.OnGround(ground.x + roam * std::cos(a), ground.z + roam * std::sin(a)));
  }
  EnemyScript* animal = SpawnAnimal(e, parent, type, ground, std::move(points));
  // Solid, a little narrower than its trigger box, so the wolf pressed against it touches it.
  const Vec3 size = AnimalKindOf(type).look.size;
  animal->Object().AddComponent<SolidBody>(std::min(size.x, size.z) * 0.4f, size.y);
  auto* reaction = animal->Object().AddComponent<HitReaction>();
  // A pale burst of fur where a bite lands, after the kit's indexed children.
  reaction->Tuft = e.CreateObject("Tuft", &animal->Object());
  auto* tuft = reaction->Tuft->AddComponent<MeshVisual>(Shape::Sphere, Vec3{0.6f}, Color::Rgb(255, 250, 236));
  tuft->castsShadow = false;
  reaction->Tuft->SetLayer(kAnimalLayer);
  reaction->Tuft->SetActive(false);
  return animal->Object().Parent();
}

}  // namespace levels
}  // namespace fh
