#include "scenes/AnimalKit.h"

#include <array>
#include <functional>

#include "hunt/EnemyScript.h"
#include "platform/Animator.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/MeshVisual.h"
#include "platform/MinimapMarker.h"
#include "platform/NavAgent.h"
#include "platform/SoundSource.h"

namespace fh {
namespace {

constexpr int kMarkerLayer = 11;
constexpr float kTurnDegreesPerSecond = 240.0f;
constexpr float kAttackClipSeconds = 1.0f;   // one blow a second
constexpr float kBlowAt = 0.5f;              // the moment the blow lands in the clip, after its wind-up
constexpr float kStaggerSeconds = 0.4f;      // the flinch of a bitten animal (HitReaction holds "Hit")
constexpr Vec3 kWaypointMarker{0.4f, 0.1f, 0.4f};
constexpr Vec2 kHealthBarSize{1.2f, 0.15f};

std::shared_ptr<const AnimatorController> BuildAnimations(AnimalType type) {
  auto c = std::make_shared<AnimatorController>();
  c->AddBool("Moving");
  c->AddBool("Fighting");
  c->AddBool("Dead");
  c->AddBool("Attack");
  c->AddBool("Hit");
  // A kind that only ever moves to chase runs whenever it moves.
  const bool runs = AnimalKindOf(type).fights == Fights::Chases;
  const char* moving = runs ? "Run" : "Walk";
  c->AddClip({"Idle", 2.0f, true, {}});
  c->AddClip({moving, runs ? 0.7f : 1.0f, true, {}});
  // Each blow winds up from the clip's start (its sound with it) and lands half way.
  c->AddClip({"Attack", kAttackClipSeconds, true,
              {{0.0f, Binding{nullptr, HandlerName(&EnemyScript::WindUp), {}}},
               {kBlowAt, Binding{nullptr, HandlerName(&EnemyScript::Damage), {}}}}});
  c->AddClip({"Hit", kStaggerSeconds, false, {}});
  c->AddClip({"Death", 1.2f, false, {}});
  // Death overrides everything; a bite's stagger breaks off a blow (it winds up afresh after);
  // a fight overrides walking.
  c->AddRule("Death", {{"Dead", true}});
  c->AddRule("Hit", {{"Hit", true}});
  c->AddRule("Attack", {{"Fighting", true}});
  c->AddRule("Attack", {{"Attack", true}});
  c->AddRule(moving, {{"Moving", true}});
  c->SetDefaultClip("Idle");
  return c;
}

GameObject* Child(Engine& e, GameObject* parent, const std::string& name, Vec3 local) {
  GameObject* o = e.CreateObject(name, parent);
  o->SetLocalPosition(local);
  return o;
}

GameObject* BuildHealthBar(Engine& e, GameObject* animal, float height) {
  GameObject* holder = Child(e, animal, "HealthBar", {0.0f, height + 0.5f, 0.0f});
  holder->SetLayer(kMarkerLayer);
  // The bar's images carry the marker layer too: its draw distance, shorter than the animal's,
  // hides the bar before the animal, never the animal before its bar.
  GameObject* back = Child(e, holder, "Back", Vec3{0.0f});  // child kBarBackChild
  back->SetLayer(kMarkerLayer);
  back->AddComponent<Image>(Color::Rgb(30, 30, 30, 0.7f))->raycastTarget = false;
  GameObject* fill = Child(e, back, "Fill", Vec3{0.0f});  // child kBarFillChild
  fill->SetLayer(kMarkerLayer);
  auto* image = fill->AddComponent<Image>(Color::Rgb(220, 50, 40));
  image->raycastTarget = false;
  back->SetLocalScale({kHealthBarSize.x, kHealthBarSize.y, 1.0f});
  return holder;
}

}  // namespace

std::shared_ptr<const AnimatorController> AnimalAnimations(AnimalType type) {
  // Immutable once built, so every engine may share them.
  static const std::array<std::shared_ptr<const AnimatorController>, kAnimalTypeCount> sets = [] {
    std::array<std::shared_ptr<const AnimatorController>, kAnimalTypeCount> a;
    for (int i = 0; i < kAnimalTypeCount; ++i) a[static_cast<std::size_t>(i)] = BuildAnimations(static_cast<AnimalType>(i));
    return a;
  }();
  return sets[static_cast<std::size_t>(AnimalIndex(type))];
}

EnemyScript* SpawnAnimal(Engine& e, GameObject* targetsParent, AnimalType type, Vec3 position,
                         std::vector<Vec3> waypoints, const std::string& name) {
  const AnimalKind& kind = AnimalKindOf(type);
  const AnimalLook& look = kind.look;
  const std::string model(kind.name);
  const int number = (targetsParent ? targetsParent->ChildCount() : 0) + 1;
  GameObject* group = e.CreateObject(name.empty() ? model + std::to_string(number) : name, targetsParent);
  group->SetPosition(position);

  GameObject* animal = e.CreateObject(model, group);
  animal->SetPosition(position);
  animal->SetLayer(kAnimalLayer);

  const Vec3 size = look.size;
  auto body = [&] {
    GameObject* b = Child(e, animal, "Body", {0.0f, size.y * 0.5f, 0.0f});
    b->AddComponent<MeshVisual>(Shape::Model, size, look.color, model);
    b->SetLayer(kAnimalLayer);
  };
  auto shadow = [&] {
    // The place of the animal's shadow: the renderer grounds the body itself (a shadow map, or a
    // soft blob at LOW), so a dark plane here would only show as a square under it.
    GameObject* s = Child(e, animal, "Shadow", {0.0f, 0.02f, 0.0f});
    s->SetLayer(kAnimalLayer);
  };
  // The beacon over the animal that the levels which mark every target show when the hunt starts.
  auto beacon = [&] {
    GameObject* b = Child(e, animal, "Beacon", {0.0f, size.y + 1.6f, 0.0f});
    b->AddComponent<MeshVisual>(Shape::Cone, Vec3{0.6f, 1.2f, 0.6f}, Color::Rgb(220, 60, 50))->castsShadow = false;
    b->SetLayer(kMarkerLayer);
    b->SetActive(false);
  };
  auto healthBar = [&] { BuildHealthBar(e, animal, size.y); };
  // Made in child order, each part at its kind's index.
  std::array<std::function<void()>, 4> parts;
  parts[static_cast<std::size_t>(kind.children.body)] = body;
  parts[static_cast<std::size_t>(kind.children.shadow)] = shadow;
  parts[static_cast<std::size_t>(kind.children.beacon)] = beacon;
  parts[static_cast<std::size_t>(kind.children.healthBar)] = healthBar;
  for (const auto& make : parts) make();

  auto* script = animal->AddComponent<EnemyScript>();
  script->AnimalTyp = type;
  if (!kind.windUpClip.empty()) {
    // Heard from the animal as each blow winds up.
    script->WindUpSound = animal->AddComponent<SoundSource>(std::string(kind.windUpClip));
    script->WindUpSound->positional = true;
  }
  auto* agent = animal->AddComponent<NavAgent>(look.walkSpeed, kTurnDegreesPerSecond);
  agent->stoppingDistance = 0.2f;
  animal->AddComponent<Animator>(AnimalAnimations(type));
  animal->AddComponent<BoxCollider>(size, Vec3{0.0f, size.y * 0.5f, 0.0f});
  // Off until the level marks its targets (the controller switches it on when the hunt starts).
  animal->AddComponent<MinimapMarker>("dot", Color::Rgb(220, 60, 50), 3.0f)->SetEnabled(false);

  GameObject* points = e.CreateObject("Points", group);  // child kGroupWaypointsChild
  if (waypoints.empty()) waypoints.push_back(position);
  for (std::size_t i = 0; i < waypoints.size(); ++i) {
    GameObject* p = e.CreateObject("Point" + std::to_string(i + 1), points);
    p->SetPosition(waypoints[i]);
    p->AddComponent<MeshVisual>(Shape::Cylinder, kWaypointMarker, Color::Rgb(250, 205, 70));
    p->SetLayer(kMarkerLayer);
  }
  return script;
}

}  // namespace fh
