#include "scenes/WolfControlsKit.h"

#include "hunt/AnimalController.h"
#include "hunt/SimpleJoystick.h"
#include "hunt/TutorialFalse.h"
#include "platform/Animator.h"
#include "platform/Collider.h"
#include "platform/EventTrigger.h"
#include "progress/Tags.h"
#include "scenes/SceneKit.h"

namespace fh::kit {
namespace {

// The wolf's own clips, by what the front end draws: it stands, walks or runs by its speed
// ("Stand"), and snaps through its bite's clip while the controller holds "Biting".
std::shared_ptr<const AnimatorController> WolfAnimations() {
  static const std::shared_ptr<const AnimatorController> controller = [] {
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("Biting");
    c->AddClip({"Stand", 1.0f, true, {}});
    c->AddClip({"Bite", 0.3f, false, {}});
    c->AddRule("Bite", {{"Biting", true}});
    c->SetDefaultClip("Stand");
    return c;
  }();
  return controller;
}

}  // namespace

WolfControls AddWolfControls(Engine& e, GameObject* hudCanvas, GameObject* wolf, const WolfControlsOptions& options) {
  WolfControls out;

  // The touch zone: a press anywhere in it snaps the stick under the finger.
  GameObject* zone = Ui(e, hudCanvas, "MoveStick", RectTransform({0.0f, 0.0f}, {210.0f, 210.0f}, {380.0f, 380.0f}));
  zone->AddComponent<Image>(Color::Rgb(0, 0, 0, 0.0f));
  GameObject* base = Ui(e, zone, "Base", RectTransform({0.5f, 0.5f}, {0.0f, 0.0f}, {170.0f, 170.0f}));
  // A dark well with a light knob: it reads on snow as well as on grass and dirt.
  Image* baseImage = base->AddComponent<Image>(Color::Rgb(16, 22, 20, 0.38f), "circle");
  baseImage->raycastTarget = false;
  GameObject* knob = Ui(e, zone, "Stick", RectTransform({0.5f, 0.5f}, {0.0f, 0.0f}, {80.0f, 80.0f}));
  Image* knobImage = knob->AddComponent<Image>(Color::Rgb(246, 244, 236, 0.9f), "circle");
  knobImage->raycastTarget = false;

  out.stickObject = zone;
  out.stick = zone->AddComponent<SimpleJoystick>();
  out.stick->JoystickBase = baseImage;
  out.stick->Stick = knobImage;
  out.stick->TouchZone = zone->GetComponent<RectTransform>();
  out.tutorialFalse = zone->AddComponent<TutorialFalse>();
  out.trigger = zone->AddComponent<EventTrigger>();
  out.trigger->Add(EventTriggerType::PointerDown, Binding::To(out.tutorialFalse, &TutorialFalse::Run));

  // The bite trigger, shown only while a bite is on.
  out.biteZone = e.CreateObject("BiteZone", wolf);
  out.biteZone->SetTag(tags::kPlayer);
  out.biteZone->SetLocalPosition({0.0f, 0.5f, options.biteReach});
  out.biteZone->AddComponent<SphereCollider>(options.biteRadius);
  out.biteZone->SetActive(false);

  if (wolf->CompareTag(GameObject::kUntaggedTag)) wolf->SetTag(tags::kPlayer);
  if (!wolf->GetComponent<Collider>())
    wolf->AddComponent<BoxCollider>(options.bodySize, Vec3{0.0f, options.bodySize.y * 0.5f, 0.0f});

  if (!wolf->GetComponent<Animator>()) wolf->AddComponent<Animator>(WolfAnimations());
  out.controller = wolf->AddComponent<AnimalController>();
  out.controller->MoveStick = out.stick;
  out.controller->OrbitCam = options.orbitCamera;
  out.controller->BiteZone = out.biteZone;
  out.controller->AreaMin = options.areaMin;
  out.controller->AreaMax = options.areaMax;

  out.biteButton = MakeButton(e, hudCanvas, "BiteButton", RectTransform({1.0f, 0.0f}, {-150.0f, 150.0f}, {150.0f, 150.0f}),
                              "Bite", kRed);
  out.biteButton->Bind(out.controller, &AnimalController::BiteKey);
  out.biteButton->keyFocus = false;
  AddIcon(e, out.biteButton, "bite");
  return out;
}

}  // namespace fh::kit
