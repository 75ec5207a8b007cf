#include "content/Gallery.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <system_error>

#include <unistd.h>

#include "art/Biome.h"
#include "art/Creatures.h"
#include "desktop/FrontEnd.h"
#include "desktop/Renderer3D.h"
#include "desktop/SceneView.h"
#include "desktop/Models.h"
#include "kinds/AnimalKinds.h"
#include "hunt/EnemyScript.h"
#include "hunt/GameplayHandlerScript.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/MeshVisual.h"
#include "platform/NavAgent.h"
#include "platform/OrbitCamera.h"
#include "platform/ProgressStore.h"
#include "platform/RectTransform.h"
#include "platform/TerrainRelief.h"
#include "platform/UiEventSystem.h"
#include "progress/FreshStore.h"
#include "kinds/HuntingGrounds.h"
#include "kinds/StoreKeys.h"
#include "kinds/WolfCoats.h"
#include "scenes/AnimalKit.h"
#include "scenes/SceneList.h"
#include "scenes/WolfCoats.h"

namespace fh {

namespace {

constexpr float kStep = 1.0f / 60.0f;
// The studio: a plain field, and the camera's three-quarter view of the subject's front-right
// side (the subject faces +x), a little from above.
constexpr Color kStudioField = Color::Rgb(150, 158, 138);
constexpr float kStudioFov = 40.0f;
constexpr float kViewAzimuth = 40.0f;    // degrees from side on towards the front
constexpr float kViewElevation = 14.0f;  // degrees above level
constexpr float kWalkSeconds = 1.4f;

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

void BuildStudio(Engine& e) {
  GameObject* field = e.CreateObject("Field");
  field->AddComponent<MeshVisual>(Shape::Plane, Vec3{400.0f, 0.0f, 400.0f}, kStudioField);
  GameObject* cam = e.CreateObject("Main Camera");
  cam->AddComponent<Camera>(kStudioFov, 0.1f, 400.0f, true);
}

// A hidden, silent window drawing the 3D pass at the window's full size; it keeps its remembered
// size in `scratch`. `fullLookOnCpu`: shadow maps and anti-aliasing even on a software renderer.
std::unique_ptr<FrontEnd> HiddenFrontEnd(Engine& engine, const std::filesystem::path& scratch, bool fullLookOnCpu) {
  FrontEndOptions options;
  options.fullLookOnCpu = fullLookOnCpu;
  options.saveFolder = scratch;
  options.hidden = true;
  options.sound = false;
  options.renderScale = 1.0f;
  return std::make_unique<FrontEnd>(engine, options);
}

// Places the studio's camera so the subject's drawn box (after the renderer's fit) fills a good
// share of the frame, its centre in the middle, or stands `s.pixelsTall` of the window's
// `windowHeight` pixels tall.
void FrameSubject(Engine& e, const GallerySubject& s, const Vec3& feet, int windowHeight) {
  const int index = art::FindCreature(s.model);
  const Vec3 drawn = index >= 0 ? art::Creatures()[static_cast<std::size_t>(index)].nominal *
                                      FitScale(art::Creatures()[static_cast<std::size_t>(index)].nominal, s.size)
                                : s.size;
  const float radius = 0.5f * glm::length(drawn);
  const float tanHalf = std::tan(glm::radians(0.5f * kStudioFov));
  const float distance = s.pixelsTall > 0.0f ? drawn.y * static_cast<float>(windowHeight) / (2.0f * s.pixelsTall * tanHalf)
                                             : 0.82f * radius / tanHalf;
  const float az = glm::radians(kViewAzimuth), el = glm::radians(kViewElevation);
  const Vec3 target = feet + Vec3(0.0f, 0.5f * s.size.y, 0.0f);
  const Vec3 toCamera(std::sin(az) * std::cos(el), std::sin(el), -std::cos(az) * std::cos(el));
  GameObject* cam = e.FindByPath("Main Camera");
  cam->SetPosition(target + toCamera * distance);
  cam->LookAt(target);
}

// Draws each studio shot in one window: the subject is made, walked (camera alongside) or left
// standing, drawn, and removed.
void RenderStudio(const std::vector<GalleryShot>& shots, const std::vector<std::size_t>& which,
                  const std::filesystem::path& scratch, bool fullLookOnCpu, std::vector<GalleryPicture>& pictures,
                  bool& ready) {
  ProgressStore store;
  Engine engine(store, 7);
  engine.AddScene("studio", BuildStudio);
  engine.StartScene(0);
  engine.Step(kStep);
  auto fe = HiddenFrontEnd(engine, scratch, fullLookOnCpu);
  if (!fe->Ready()) {
    ready = false;
    return;
  }
  float seconds = 0.0f;
  for (const std::size_t i : which) {
    const GalleryShot& shot = shots[i];
    const GallerySubject& s = *shot.subject;
    engine.SetQualityLevel(shot.quality);
    fe->SceneRenderer()->ForceCreatureDetail(s.detail);
    GameObject* subject = nullptr;
    Vec3 feet{0.0f};
    if (!s.model.empty()) {
      subject = engine.CreateObject("Subject");
      subject->SetEulerAngles({0.0f, 90.0f, 0.0f});
      GameObject* body = engine.CreateObject("Body", subject);
      body->SetLocalPosition({0.0f, 0.5f * s.size.y, 0.0f});
      body->AddComponent<MeshVisual>(Shape::Model, s.size, s.color, s.model)->castsShadow = s.castsShadow;
    }
    // The renderer poses a walker by the ground it covered between draws, so drawing one frame in
    // kDrawEvery gives the same stride for a share of the cost.
    constexpr int kDrawEvery = 6;
    const int frames = s.walkSpeed > 0.0f ? static_cast<int>(kWalkSeconds / kStep) : 4 * kDrawEvery;
    for (int f = 0; f < frames; ++f) {
      if (subject) {
        feet = Vec3(s.walkSpeed * kStep * static_cast<float>(f), 0.0f, 0.0f);
        subject->SetPosition(feet);
      }
      FrameSubject(engine, s, feet, fe->Height());
      engine.Step(kStep);
      seconds += kStep;
      if ((frames - 1 - f) % kDrawEvery == 0) fe->Draw(seconds);
    }
    fe->Finish();
    pictures[i] = {shot.file, fe->Capture()};
    if (subject) engine.Destroy(subject);
    engine.Step(kStep);
  }
}

// Taps the hunt's objective OK through the pointer path (a press on the centre of the first shown
// control bound to it).
void TapObjectiveOk(Engine& e) {
  const std::string& ok = HandlerName(&GameplayHandlerScript::ObjectiveOkBtnClicked);
  const Button* control = nullptr;
  std::function<void(const GameObject&)> walk = [&](const GameObject& o) {
    if (control || !o.ActiveInHierarchy()) return;
    if (const Button* b = o.GetComponent<Button>(); b && o.GetComponent<RectTransform>())
      for (const Binding& binding : b->onClick)
        if (binding.handler == ok && dynamic_cast<const GameplayHandlerScript*>(binding.target)) control = b;
    for (const GameObject* child : o.Children()) walk(*child);
  };
  for (const GameObject* root : e.Roots()) walk(*root);
  if (!control) {
    Log("gallery: the hunt shows no objective OK to tap; drawing it as it starts");
    return;
  }
  e.System<UiEventSystem>().Tap(control->Object().GetComponent<RectTransform>()->CanvasRect().Center());
}

// Draws one hunt shot in a window of its own (each ground is its own scene start). False when no
// window could be opened.
bool RenderHunt(const GalleryShot& shot, const std::filesystem::path& scratch, bool fullLookOnCpu,
                GalleryPicture& picture) {
  // A fresh player's store in memory: nothing is saved, the shot's ground chosen.
  ProgressStore store;
  SeedFreshStore(store);
  store.Set(keys::kEnv, shot.env);
  Engine engine(store, 7);
  AddGameScenes(engine);
  engine.StartScene(kHuntSceneIndex);
  engine.SetQualityLevel(shot.quality);
  auto fe = HiddenFrontEnd(engine, scratch, fullLookOnCpu);
  if (!fe->Ready()) return false;
  // The objective's OK is tapped as a finger taps it; the tap lands in the next step's input.
  for (int i = 0; i < 29; ++i) engine.Step(kStep);
  TapObjectiveOk(engine);
  for (int i = 0; i < 31; ++i) engine.Step(kStep);
  if (shot.pose) {
    shot.pose(engine);
    for (int i = 0; i < 20; ++i) engine.Step(kStep);
  }
  // The look alone: the HUD's canvases hidden.
  for (GameObject* root : engine.Roots())
    if (root->GetComponent<Canvas>()) root->SetActive(false);
  engine.Step(kStep);
  fe->Draw(1.0f);
  fe->Finish();
  picture = {shot.file, fe->Capture()};
  return true;
}

// The point of the hunt's ground at (x, z), from its terrain visual's size.
Vec3 OnHuntGround(Engine& e, float x, float z) {
  const GameObject* ground = e.FindByPath("World/Ground");
  const MeshVisual* v = ground ? ground->GetComponent<MeshVisual>() : nullptr;
  if (!v) Log("gallery: the hunt has no World/Ground; placing on y = 0");
  return {x, v ? TerrainRelief(x, z, v->size) : 0.0f, z};
}

// A hunt pose: the level's first rabbit stands `metres` ahead of the wolf, where the camera looks.
std::function<void(Engine&)> RabbitAhead(float metres) {
  return [metres](Engine& e) {
    GameObject* wolf = e.FindByPath("Player");
    GameObject* cam = e.FindByPath("Main Camera");
    if (!wolf || !cam) return;
    for (EnemyScript* animal : e.FindObjectsOfType<EnemyScript>())
      if (animal->AnimalTyp == AnimalType::Rabbit) {
        Vec3 ahead = cam->Forward();
        ahead.y = 0.0f;
        const Vec3 at = wolf->Position() + glm::normalize(ahead) * metres;
        // Its agent would walk it back onto the navigation polygon it stood on: it stands still.
        if (auto* agent = animal->Object().GetComponent<NavAgent>()) agent->SetEnabled(false);
        animal->Object().SetPosition(OnHuntGround(e, at.x, at.z));
        return;
      }
  };
}

}  // namespace

std::vector<GalleryShot> GalleryShots() {
  std::vector<GalleryShot> shots;
  // Every kind the hunt spawns, and the wolf, standing and mid-walk (slower than each runs).
  auto animal = [&](const std::string& model, const Vec3& size, const Color& color, float walk) {
    shots.push_back({"animal-" + model + "-idle.png", 1, 3, {}, GallerySubject{model, size, color, 0.0f, true}});
    shots.push_back({"animal-" + model + "-walk.png", 1, 3, {}, GallerySubject{model, size, color, walk, true}});
    shots.push_back({"coarse-" + model + ".png", 1, 3, {}, GallerySubject{model, size, color, 0.0f, true, art::Detail::Coarse}});
    for (const art::Detail d : {art::Detail::Full, art::Detail::Coarse})
      shots.push_back({"switch-" + model + (d == art::Detail::Full ? "-full.png" : "-coarse.png"), 1, 3, {},
                       GallerySubject{model, size, color, 0.0f, true, d, kCoarseCreatureBelowPixels}});
  };
  animal("wolf", kWolfBodySize, WolfCoatOf(1).color, 1.6f);
  for (const AnimalKind& kind : kAnimalKinds) {
    const AnimalLook& look = kind.look;
    animal(std::string(kind.name), look.size, look.color, std::min(look.walkSpeed, 0.7f * kind.shape.runAbove));
  }
  // Every coat, standing.
  for (int n = 1; n <= kWolfCoatCount; ++n) {
    const WolfCoat& coat = WolfCoatOf(n);
    shots.push_back({"coat-" + std::string(n < 10 ? "0" : "") + std::to_string(n) + "-" + Lower(std::string(coat.name)) + ".png",
                     1, 3, {}, GallerySubject{WolfCoatModel(n), kWolfBodySize, coat.color, 0.0f, true}});
  }
  for (int env = 1; env <= kHuntingGroundCount; ++env)
    for (const int quality : {1, 3})
      shots.push_back({"ground-" + art::BiomeForEnv(env).name + (quality == 1 ? "-low" : "-high") + ".png", env, quality, {}, {}});
  // Small prey far off stays on the field and a few pixels tall, at LOW as at HIGH.
  shots.push_back({"prey-rabbit-90m-forest-low.png", 1, 1, RabbitAhead(90.0f), {}});
  shots.push_back({"prey-rabbit-130m-forest-high.png", 1, 3, RabbitAhead(130.0f), {}});
  // The river, from its bank: its ripples run with the current.
  shots.push_back({"river-forest.png", 1, 3, [](Engine& e) {
                     if (GameObject* wolf = e.FindByPath("Player")) wolf->SetPosition(OnHuntGround(e, 124.0f, 30.0f));
                     if (auto* orbit = e.FindObjectOfType<OrbitCamera>()) {
                       orbit->SetHorizontalAxis(90.0f);
                       orbit->yAngle = 25.0f;
                     }
                   }, {}});
  return shots;
}

GalleryShot EmptyStudioShot() {
  return {"studio-empty.png", 1, 3, {}, GallerySubject{"", Vec3{1.0f}, Color::Rgb(255, 255, 255), 0.0f, true}};
}

std::vector<GalleryPicture> RenderGallery(const std::vector<GalleryShot>& shots, bool fullLookOnCpu) {
  std::vector<GalleryPicture> pictures(shots.size());
  std::error_code ec;
  // The window keeps its remembered size in its save folder: a scratch one, removed at the end.
  const std::filesystem::path scratch =
      std::filesystem::temp_directory_path(ec) / ("fernhollow-gallery-" + std::to_string(getpid()));
  std::filesystem::create_directories(scratch, ec);
  bool ready = true;
  std::vector<std::size_t> studio;
  for (std::size_t i = 0; i < shots.size() && ready; ++i) {
    if (shots[i].subject) studio.push_back(i);
    else ready = RenderHunt(shots[i], scratch, fullLookOnCpu, pictures[i]);
  }
  if (ready && !studio.empty()) RenderStudio(shots, studio, scratch, fullLookOnCpu, pictures, ready);
  std::filesystem::remove_all(scratch, ec);
  if (!ready) {
    Log("gallery: no window with OpenGL 3.3; no pictures drawn");
    pictures.clear();
  }
  return pictures;
}

}  // namespace fh
