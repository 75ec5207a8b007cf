#include "scenes/levels/PlayerKit.h"

#include <cassert>
#include <utility>
#include <vector>

#include "hunt/AgainActiveScript.h"
#include "hunt/BlackFade.h"
#include "hunt/DestroyScript.h"
#include "hunt/DisabledParticals.h"
#include "hunt/EnabledSkillAgainScript.h"
#include "hunt/GameplayHandlerScript.h"
#include "hunt/PlayerHandlerScript.h"
#include "hunt/SkillBurst.h"
#include "hunt/TextureChangeScript.h"
#include "hunt/WaterHandlerScript.h"
#include "hunt/textureoffset.h"
#include "kinds/Skills.h"
#include "menus/FloatingText.h"
#include "platform/Collider.h"
#include "platform/SkinnedMesh.h"
#include "progress/Tags.h"
#include "scenes/SceneKit.h"
#include "scenes/WolfCoats.h"
#include "scenes/levels/LevelKit.h"

namespace fh {

namespace {

constexpr float kSkillRadius = 6.0f;  // world units around the wolf
constexpr int kJawChild = 3;          // the wolf's child where carried things sit
constexpr int kSwapModelChild = 2;    // the model a "JumpStop" swaps in

// Each model gets its own list of coats and starts in the first. The renderer must take
// coats.front() before the list is moved into TextureChangeScript, and the list must not be empty.
void DressInCoats(GameObject* model) {
  std::vector<Material> coats = WolfCoatMaterials();
  model->AddComponent<SkinnedMeshRenderer>("wolf", coats.front());
  model->AddComponent<TextureChangeScript>()->mat = std::move(coats);
}

void AddSkillButton(Engine& e, GameplayHandlerScript& c) {
  GameObject* wolf = c.Player;
  GameObject* burstObject = e.CreateObject("SkillBurst", wolf);
  burstObject->SetTag(tags::kSkillCollider);
  burstObject->SetLocalPosition({0.0f, 0.5f, 0.0f});
  burstObject->AddComponent<SphereCollider>(kSkillRadius);
  // What the player sees of the burst: a pale dome as wide as the skill reaches.
  GameObject* effect = kit::Prop(e, burstObject, "Effect", Shape::Sphere, {2.0f * kSkillRadius, 1.6f, 2.0f * kSkillRadius},
                                 Color::Rgb(150, 210, 255, 0.4f), burstObject->Position(), levels::kEffectLayer);
  effect->SetActive(false);
  SkillBurst* burst = burstObject->AddComponent<SkillBurst>();
  burst->Effect = effect;

  Button* button = kit::MakeButton(e, c.btns, "SkillButton", RectTransform({0.5f, 0.5f}, {0.0f, 0.0f}, {110.0f, 110.0f}),
                                   std::string(kHuntSkill.name), Color::Rgb(60, 110, 170), kit::kSmallestText);
  button->Object().GetComponent<Image>()->fillMethod = FillMethod::Radial;
  kit::AddIcon(e, button, std::string(kHuntSkill.icon), kit::kGold);
  // What it does, under it.
  kit::Label(e, c.btns, "SkillLine", RectTransform({0.5f, 0.0f}, {0.0f, -30.0f}, {380.0f, 32.0f}),
             std::string(kHuntSkill.line), kit::kSmallestText, Color::Rgb(255, 255, 255));
  button->shortcut = "Q";
  button->keyFocus = false;
  auto* cooldown = button->Object().AddComponent<EnabledSkillAgainScript>();
  button->Bind(cooldown, &EnabledSkillAgainScript::DisabledBtn).Bind(burst, &SkillBurst::Release);
}

void AddScenery(Engine& e, GameplayHandlerScript& c) {
  if (GameObject* river = e.FindByPath("World/River")) {
    // White: the renderer's tint multiplies the river's own colour.
    river->AddComponent<MeshRenderer>(Material("River", Color{}, "water"));
    river->AddComponent<textureoffset>();
    river->AddComponent<WaterHandlerScript>();
  }

  GameObject* dust = kit::Prop(e, c.Player, "StartDust", Shape::Sphere, {1.8f, 0.6f, 1.8f},
                               Color::Rgb(190, 170, 140, 0.5f), c.Player->Position(), levels::kEffectLayer);
  dust->AddComponent<DestroyScript>();

  // Under the minimap, which the hunt shows when it starts: the hint arms once, then. It sits
  // flush with the minimap's right edge, inside the screen, and fades away after a few seconds.
  if (c.cam) {
    GameObject* hint = kit::Ui(e, c.cam, "Hint", RectTransform({1.0f, 0.0f}, {-120.0f, -44.0f}, {240.0f, 72.0f}));
    hint->AddComponent<AgainActiveScript>();
    Text* text = kit::Label(e, hint, "Text", RectTransform::Stretch(), "The minimap shows your targets.", kit::kSmallestText,
                            Color::Rgb(255, 255, 255));
    auto* fade = text->Object().AddComponent<FloatingText>();
    fade->FadeSeconds = 6.0f;
    fade->RiseSpeed = 3.0f;
    text->Object().SetActive(false);
  }
}

}  // namespace

PlayerHandlerScript* AddPlayerKit(Engine& e, GameplayHandlerScript& c, GameObject* hud) {
  assert(c.Player && c.Player->ChildCount() > kJawChild && c.GameplayButtons && c.btns &&
         "AddPlayerKit: build the wolf, its children and the controller's buttons first");
  GameObject* wolf = c.Player;
  auto* p = wolf->AddComponent<PlayerHandlerScript>();
  p->Handler = &c;

  Button* pick = kit::MakeButton(e, c.GameplayButtons, "PickButton",
                                 RectTransform({1.0f, 0.0f}, {-150.0f, 330.0f}, {130.0f, 130.0f}), "Pick",
                                 Color::Rgb(70, 150, 90));
  pick->Bind(p, &PlayerHandlerScript::PickBtnClicked);
  kit::AddIcon(e, pick, "pickup");
  pick->shortcut = "E";
  pick->keyFocus = false;
  pick->Object().SetActive(false);
  p->PickBtn = &pick->Object();

  GameObject* jaw = wolf->Child(kJawChild);
  p->GhostinJaw = kit::Prop(e, jaw, "GhostinJaw", Shape::Capsule, {0.35f, 0.6f, 0.35f}, Color::Rgb(225, 235, 255, 0.7f),
                            jaw->Position(), levels::kPropLayer);
  p->GhostinJaw->SetActive(false);
  p->PlantinJaw = kit::Prop(e, jaw, "PlantinJaw", Shape::Cone, {0.4f, 0.5f, 0.4f}, Color::Rgb(90, 190, 80),
                            jaw->Position(), levels::kPropLayer);
  p->PlantinJaw->SetActive(false);

  // Last on the canvas, so it covers everything; it lets clicks through (a fade never eats one).
  GameObject* black = kit::Panel(e, hud, "BlackImg", Color::Rgb(0, 0, 0));
  black->GetComponent<Image>()->raycastTarget = false;
  black->AddComponent<BlackFade>();
  // Its line shows only over the stream crossing (the handler writes it there).
  p->FadeText = kit::Label(e, black, "FadeText", RectTransform({0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 60.0f}), "", 34.0f,
                           Color::Rgb(255, 255, 255));
  black->SetActive(false);
  p->BlackImg = black;

  DressInCoats(wolf->Child(0));
  GameObject* swapModel = wolf->Child(kSwapModelChild);
  DressInCoats(swapModel);
  GameObject* splash = kit::Prop(e, swapModel, "Splash", Shape::Sphere, {2.4f, 0.8f, 2.4f},
                                 Color::Rgb(200, 225, 255, 0.55f), swapModel->Position(), levels::kEffectLayer);
  splash->AddComponent<DisabledParticals>();

  AddSkillButton(e, c);
  AddScenery(e, c);
  return p;
}

}  // namespace fh
