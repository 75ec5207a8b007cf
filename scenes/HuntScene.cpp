// The hunt scene, as data.
//
// Index:
//   [World]     ground, water, forest, rocks, bushes (layers 6..9), sky colour on the camera
//   [Wolf]      "Player" and its five children, "Family"
//   [Levels]    "LevelsObject" with one hidden level per row of the level table, "PlayerPos" with
//               as many start markers
//   [Camera]    the main camera on its orbit rig
//   [Sounds]    one object per sound source of the controller
//   [HUD]       damage flash, bars, balances, goal count, minimap frame, buttons with the wolf's
//               stick and bite button, floating rewards, tutorial overlay
//   [Dialogs]   objective, pause, complete, fail; completion and failure splashes; daily quests
//   [Wiring]    the controller's references to the wolf, the levels and the camera
// Each part hands the controller the references it holds and binds its own controls;
// BuildHuntScene, at the end, calls them in the order the objects are made.
//
// Layers (the main camera's draw distances): 6 small props and pick-ups (50), 7 near trees
// (300), 8 far trees (300), 9 rocks (100), 10 animals (100), 11 effects and markers (50).
#include "scenes/HuntScene.h"

#include <cmath>
#include <string>
#include <vector>

#include "art/Biome.h"
#include "art/LandscapeArt.h"
#include "daily/DailyQuestScript.h"
#include "hunt/AnimalController.h"
#include "hunt/CameraZoom.h"
#include "hunt/ClearView.h"
#include "hunt/GameplayHandlerScript.h"
#include "hunt/HuntMusic.h"
#include "progress/MixSettings.h"
#include "hunt/ObjectiveCounter.h"
#include "hunt/ScreenShake.h"
#include "hunt/TargetFinder.h"
#include "menus/FloatingText.h"
#include "hunt/PlayerHandlerScript.h"
#include "kinds/AnimalKinds.h"
#include "platform/Ambience.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/KeyHint.h"
#include "platform/Log.h"
#include "platform/MinimapMarker.h"
#include "platform/MinimapView.h"
#include "platform/OrbitCamera.h"
#include "platform/ProgressStore.h"
#include "platform/SolidBodies.h"
#include "platform/MusicScore.h"
#include "platform/SoundSource.h"
#include "platform/TargetMarks.h"
#include "platform/TerrainRelief.h"
#include "platform/TextFormat.h"
#include "kinds/HuntingGrounds.h"
#include "kinds/StoreKeys.h"
#include "progress/Tags.h"
#include "scenes/DailyQuestPanel.h"
#include "scenes/AnimalKit.h"
#include "scenes/MixPanel.h"
#include "scenes/SceneKit.h"
#include "scenes/WolfCoats.h"
#include "scenes/WolfControlsKit.h"
#include "scenes/levels/LevelTable.h"
#include "scenes/levels/PlayerKit.h"

namespace fh {

namespace {

using namespace kit;  // the palette and the builders

constexpr int kPropLayer = 6;
constexpr int kNearTreeLayer = 7;
constexpr int kFarTreeLayer = 8;
constexpr int kRockLayer = 9;

constexpr Vec3 kGroundSize{400.0f, 6.0f, 400.0f};

// The height of the ground under (x, z): things stand on the relief.
Vec3 OnGround(float x, float z) { return {x, TerrainRelief(x, z, kGroundSize), z}; }

// A cheap, fixed scatter: the same forest every time the scene loads.
float Scatter(int i, float salt) { return std::fmod(std::fabs(std::sin(i * 12.9898f + salt) * 43758.547f), 1.0f); }

// ---- [World] --------------------------------------------------------------------------------

// What makes a tree of `height` solid: its trunk, which bodies walk round and the navigation
// mesh leaves out, and its crown, which only the camera meets (it sits above every body). The
// fractions fit every species: a trunk about 4 % of the height across, the crown from 57 % of it up.
void AddTreeObstacles(GameObject* tree, float height) {
  const float width = height * 0.35f;
  tree->AddComponent<BoxCollider>(Vec3{width * 0.12f, height, width * 0.12f}, Vec3{0.0f}, false)->navObstacle = true;
  tree->AddComponent<SphereCollider>(width * 0.5f, Vec3{0.0f, height * 0.24f, 0.0f}, false);
}

// The species of the i-th tree of a biome: a mixed forest, a ridge of pines with a few birches,
// hills of broadleaves and birches among the pines.
art::TreeSpecies SpeciesFor(const art::Biome& biome, int i) {
  const float pick = Scatter(i, 11.0f);
  if (biome.name == "snow") return pick < 0.8f ? art::TreeSpecies::Pine : art::TreeSpecies::Birch;
  if (biome.name == "autumn")
    return pick < 0.5f ? art::TreeSpecies::Broadleaf : (pick < 0.8f ? art::TreeSpecies::Birch : art::TreeSpecies::Pine);
  return pick < 0.45f ? art::TreeSpecies::Pine : (pick < 0.8f ? art::TreeSpecies::Broadleaf : art::TreeSpecies::Birch);
}

// The first look at every level is kept clear: a tree whose crown would stand beside the camera
// or whose trunk would stand in the line ahead of the wolf at its start is moved sideways out of
// that space (so no trunk covers the view as a hunt opens). `crown` is the tree's crown radius.
// The numbers follow the hunt's orbit camera (about 5.5 m behind the start, a 90 degree view).
Vec2 ClearOfStartViews(Vec2 p, float crown) {
  constexpr float kCameraBehind = 5.5f, kNearCamera = 15.0f, kAheadReach = 18.0f, kLineHalfWidth = 3.5f;
  for (const HuntLevel& level : kHuntLevels) {
    const Vec2 start{level.start.x, level.start.z};
    const float yaw = level.start.yaw * 3.14159265f / 180.0f;
    const Vec2 ahead{std::sin(yaw), std::cos(yaw)}, right{ahead.y, -ahead.x};
    const float along = glm::dot(p - start, ahead), side = glm::dot(p - start, right);
    const float fromCamera = along + kCameraBehind;
    if (fromCamera < -crown || along > kAheadReach) continue;
    const float clear = fromCamera < kNearCamera ? std::max(fromCamera, 0.0f) + crown + 1.0f : kLineHalfWidth + 0.5f * crown;
    if (std::abs(side) >= clear) continue;
    p = start + ahead * along + right * (side >= 0.0f ? clear : -clear);
  }
  return p;
}

// The hunting ground the player chose in the shop ("ENV") sets the biome: its look and its sound.
// A number no ground has (an edited save) plays as the first ground, as it always has.
BiomeId ChosenBiome(Engine& e) {
  const int env = e.Store().Get(keys::kEnv);
  if (!IsHuntingGround(env))
    Log("Hunt scene: stored ENV " + FormatInt(env) + " names no hunting ground (1.." + FormatInt(kHuntingGroundCount) +
        "); the hunt plays on ground 1");
  return HuntingGroundFor(env).biome;
}

constexpr Vec3 kRiverAt{140.0f, 1.0f, 40.0f}, kRiverSize{14.0f, 0.0f, 160.0f};

// Returns the holders of what may stand between the camera and the wolf: the forest, the rocks
// and the bushes.
std::vector<GameObject*> BuildWorld(Engine& e, BiomeId biomeId) {
  const art::Biome& biome = art::BiomeOf(biomeId);
  GameObject* world = e.CreateObject("World");
  // White: the ground's colours are the biome's (the renderer paints it by the biome named here).
  GameObject* ground = Prop(e, world, "Ground", Shape::Terrain, kGroundSize, kWhite, {0.0f, 0.0f, 0.0f});
  ground->GetComponent<MeshVisual>()->castsShadow = false;
  ground->GetComponent<MeshVisual>()->model = biome.name;
  Prop(e, world, "Lake", Shape::Water, {60.0f, 0.0f, 40.0f}, Color::Rgb(60, 120, 170, 0.85f), {-120.0f, 1.2f, -110.0f});
  Prop(e, world, "River", Shape::Water, kRiverSize, Color::Rgb(60, 120, 170, 0.85f), kRiverAt);
  // What the ground sounds like, and the river's course down the middle of its bed.
  auto* ambience = world->AddComponent<Ambience>(static_cast<int>(biomeId));
  ambience->streams.push_back({kRiverAt - Vec3{0.0f, 0.0f, 0.5f * kRiverSize.z}, kRiverAt + Vec3{0.0f, 0.0f, 0.5f * kRiverSize.z},
                               0.5f * kRiverSize.x});

  // Trees: near ones on layer 7, the far ring on layer 8. Sizes are the whole tree's box: a
  // broadleaf spreads widest, a birch stands slim.
  GameObject* forest = e.CreateObject("Forest", world);
  for (int i = 0; i < 160; ++i) {
    const float angle = Scatter(i, 1.0f) * 6.2831853f;
    const float radius = 25.0f + Scatter(i, 2.0f) * 170.0f;
    const float height = 7.0f + Scatter(i, 3.0f) * 7.0f;
    const bool far = radius > 110.0f;
    const art::TreeSpecies species = SpeciesFor(biome, i);
    const float spread = species == art::TreeSpecies::Broadleaf ? 0.6f : (species == art::TreeSpecies::Pine ? 0.45f : 0.3f);
    const Vec2 at = ClearOfStartViews({std::cos(angle) * radius, std::sin(angle) * radius}, 0.5f * height * spread);
    const float x = at.x, z = at.y;
    // Models are centred on their object: the tree's middle stands half its height up. Every
    // other tree a shade darker, so neighbours of one species part.
    GameObject* tree =
        Prop(e, forest, "Tree" + std::to_string(i + 1), Shape::Model, {height * spread, height, height * spread},
             Scatter(i, 4.0f) > 0.5f ? kWhite : Color{0.9f, 0.9f, 0.9f, 1.0f}, OnGround(x, z) + Vec3{0.0f, 0.5f * height - 0.2f, 0.0f},
             far ? kFarTreeLayer : kNearTreeLayer, art::PlantModelName(art::SpeciesName(species), biome));
    AddTreeObstacles(tree, height);
  }

  GameObject* rocks = e.CreateObject("Rocks", world);
  for (int i = 0; i < 40; ++i) {
    const float x = (Scatter(i, 5.0f) - 0.5f) * 360.0f;
    const float z = (Scatter(i, 6.0f) - 0.5f) * 360.0f;
    const float s = 1.0f + Scatter(i, 7.0f) * 2.5f;
    GameObject* rock = Prop(e, rocks, "Rock" + std::to_string(i + 1), Shape::Model, {s, s * 0.7f, s}, kWhite,
         OnGround(x, z) + Vec3{0.0f, 0.2f * s, 0.0f}, kRockLayer, art::PlantModelName("rock", biome));
    rock->AddComponent<BoxCollider>(Vec3{s * 0.8f, s * 0.7f, s * 0.8f}, Vec3{0.0f}, false)->navObstacle = true;
  }

  GameObject* bushes = e.CreateObject("Bushes", world);
  for (int i = 0; i < 60; ++i) {
    const float x = (Scatter(i, 8.0f) - 0.5f) * 300.0f;
    const float z = (Scatter(i, 9.0f) - 0.5f) * 300.0f;
    Prop(e, bushes, "Bush" + std::to_string(i + 1), Shape::Model, {1.8f, 1.1f, 1.8f}, kWhite,
         OnGround(x, z) + Vec3{0.0f, 0.45f, 0.0f}, kPropLayer, art::PlantModelName("bush", biome));
  }
  return {forest, rocks, bushes};
}

// ---- [Wolf] ---------------------------------------------------------------------------------

struct Wolf {
  GameObject* player = nullptr;
  GameObject* family = nullptr;
};

// Children, in the order the hunt addresses them: 0 and 1 the wolf as it starts (body in its
// coat, and its scent point), 2 the model that replaces them at a "JumpStop" zone, 3 the jaw where carried things
// sit, 4 the place at the wolf's side where Family stands on level 4.
Wolf BuildWolf(Engine& e) {
  Wolf w;
  // The wolf object itself carries no visual: its first two children are what the player sees,
  // so the swap at a "JumpStop" zone can hide them and show the other model.
  w.player = e.CreateObject("Player");
  w.player->SetPosition(OnGround(0, 0));
  w.player->SetTag(tags::kPlayer);
  w.player->AddComponent<MinimapMarker>("arrow", kWhite, 4.0f);
  // Solid: it walks round trees and rocks and shoulders animals aside, giving way less than they.
  // Narrower than its trigger box, so a wolf pressed against an animal still touches it.
  w.player->AddComponent<SolidBody>(0.35f, 1.2f, 2.0f, 0.5f);
  // Models are centred on their object: the body stands half its height above the wolf's feet.
  Prop(e, w.player, "Body", Shape::Model, kWolfBodySize, Color::Rgb(125, 120, 115),
       w.player->Position() + Vec3{0.0f, 0.5f, 0.0f}, 0, "wolf");
  // The trail of scent the wolf leaves: nothing to draw, but hidden with the body at the swap.
  e.CreateObject("Scent", w.player)->SetLocalPosition({0.0f, 0.3f, -0.9f});
  GameObject* jumpModel = Prop(e, w.player, "JumpModel", Shape::Model, kWolfBodySize, Color::Rgb(90, 86, 82),
                               w.player->Position() + Vec3{0.0f, 0.5f, 0.0f}, 0, "wolf");
  jumpModel->SetActive(false);
  e.CreateObject("Jaw", w.player)->SetLocalPosition({0.0f, 0.6f, 1.0f});
  e.CreateObject("FamilyPose", w.player)->SetLocalPosition({1.6f, 0.0f, -0.4f});

  // Family's own place is its feet (the controller puts it at the wolf's side); its body stands on them.
  w.family = e.CreateObject("Family");
  w.family->SetPosition(OnGround(2, 0));
  w.family->SetLayer(kAnimalLayer);
  Prop(e, w.family, "Body", Shape::Model, {0.6f, 0.75f, 1.3f}, Color::Rgb(170, 160, 150),
       w.family->Position() + Vec3{0.0f, 0.375f, 0.0f}, kAnimalLayer, "wolf");
  w.family->SetActive(false);
  return w;
}

// ---- [Levels] -------------------------------------------------------------------------------

struct LevelObjects {
  GameObject* levels = nullptr;
  std::vector<GameObject*> playerPos;
};

LevelObjects BuildLevels(Engine& e) {
  LevelObjects out;
  GameObject* markers = e.CreateObject("PlayerPos");
  out.levels = e.CreateObject("LevelsObject");
  for (int n = 1; n <= kHuntLevelCount; ++n) {
    const StartPose& pose = kHuntLevels[n - 1].start;
    GameObject* marker = e.CreateObject("Pos" + std::to_string(n), markers);
    marker->SetPosition(OnGround(pose.x, pose.z));
    marker->SetLocalEulerAngles({0.0f, pose.yaw, 0.0f});
    out.playerPos.push_back(marker);

    GameObject* level = e.CreateObject("Level" + std::to_string(n), out.levels);
    BuildLevel(e, level, LevelContext{n, marker->Position(), pose.yaw, kGroundSize});
    level->SetActive(false);
  }
  return out;
}

// ---- [Camera] -------------------------------------------------------------------------------

struct HuntCamera {
  GameObject* object = nullptr;
  Camera* camera = nullptr;
  OrbitCamera* orbit = nullptr;
  TargetMarks* marks = nullptr;
  ClearView* clear = nullptr;
};

// The main camera on an orbit rig round the wolf, its background the biome's horizon (the
// renderer's sky and fog start from it), with a shake on top.
HuntCamera BuildCamera(Engine& e, GameObject* wolf, const art::Biome& biome, std::vector<GameObject*> cover) {
  HuntCamera cam;
  cam.object = e.CreateObject("Main Camera");
  cam.camera = cam.object->AddComponent<Camera>(60.0f, 0.3f, 1000.0f, true);
  cam.camera->background = Color{biome.horizon.r, biome.horizon.g, biome.horizon.b, 1.0f};
  // Before the rig, so a zoom is where the rig puts the camera in the same frame.
  auto* zoom = cam.object->AddComponent<CameraZoom>();
  OrbitCamera* orbit = cam.object->AddComponent<OrbitCamera>();
  zoom->Orbit = orbit;
  // After the rig, so its jolt goes on top of where the rig put the camera.
  cam.object->AddComponent<ScreenShake>();
  // After the rig too: what covers the wolf is judged from where the camera now stands.
  cam.clear = cam.object->AddComponent<ClearView>();
  cam.clear->Wolf = wolf;
  cam.clear->Cover = std::move(cover);
  cam.marks = cam.object->AddComponent<TargetMarks>();
  orbit->target = wolf;
  // High and far enough behind that the wolf sits low in the frame and what lies ahead shows
  // over its back; it eases round behind the wolf as it walks, and pulls in before a tree.
  orbit->yAngle = 22.0f;
  orbit->distance = 9.0f;
  orbit->targetHeight = 1.3f;
  orbit->lookAhead = 3.0f;
  orbit->followRate = 1.5f;
  // The wolf turned round to walk toward the camera: the view swings behind it in about a second.
  orbit->turnRoundRate = 4.0f;
  // A drag on the right half of the screen or a pad's right stick (the front end's "Camera X"
  // and "Camera Y") turns the view and tilts it.
  orbit->horizontalAxisName = "Camera X";
  orbit->horizontalSpeed = 90.0f;
  orbit->verticalAxisName = "Camera Y";
  orbit->verticalSpeed = 45.0f;
  orbit->minPitch = 5.0f;
  orbit->maxPitch = 55.0f;  // the zoom's overview looks down at 45
  cam.orbit = orbit;
  return cam;
}

// ---- [Sounds] -------------------------------------------------------------------------------

SoundSource* Sound(Engine& e, GameObject* parent, const std::string& name, const std::string& clip, bool loop = false) {
  return e.CreateObject(name, parent)->AddComponent<SoundSource>(clip, loop);
}

// A sound heard from where its object stands.
SoundSource* PlacedSound(Engine& e, GameObject* parent, const std::string& name, const std::string& clip) {
  SoundSource* s = Sound(e, parent, name, clip);
  s->positional = true;
  return s;
}

// The controller's sources, one object each: the music and the hunt's verdicts under `sounds`,
// heard from the listener's head; what the wolf does and what lands on it under `atWolf`, which
// the wolf carries; each kind's death under `sounds`, moved to the animal as it dies.
void AddControllerSounds(Engine& e, GameObject* sounds, GameObject* atWolf, GameplayHandlerScript& c) {
  c.GPSound = Sound(e, sounds, "Music", "music", true);
  c.GPSound->playOnStart = true;
  c.GPSound->bus = SoundBus::Music;
  c.GPSound->volume = 0.55f;  // the hunt's moods run louder than the menu's theme
  c.GPSound->Object().AddComponent<MusicScore>(MusicMood::Explore, HuntMusic::kSeedBase);
  // The verdicts are the score's stings.
  c.CompleteSound = Sound(e, sounds, "CompleteSound", "complete");
  c.CompleteSound->bus = SoundBus::Music;
  c.FailSound = Sound(e, sounds, "FailSound", "fail");
  c.FailSound->bus = SoundBus::Music;
  c.CoinSound = PlacedSound(e, atWolf, "CoinSound", "coin");
  c.AngrySound = PlacedSound(e, atWolf, "AngrySound", "angry");
  c.AtackSound = PlacedSound(e, atWolf, "AttackSound", "attack");
  c.JumpSound = PlacedSound(e, atWolf, "JumpSound", "jump");
  // Every kind's attack and death sounds, each into its row's field of the controller.
  for (const AnimalKind& kind : kAnimalKinds) {
    if (kind.attackSound.field)
      c.*kind.attackSound.field =
          PlacedSound(e, atWolf, std::string(kind.attackSound.name), std::string(kind.attackSound.clip));
    if (kind.dieSound.field)
      c.*kind.dieSound.field = PlacedSound(e, sounds, std::string(kind.dieSound.name), std::string(kind.dieSound.clip));
  }
  c.HitSound = PlacedSound(e, atWolf, "HitSound", "hit");
}

// The score's mood and the kill's sting, under `sounds` beside the music.
void AddHuntMusic(Engine& e, GameObject* sounds, GameplayHandlerScript& c) {
  auto* music = e.CreateObject("HuntMusic", sounds)->AddComponent<HuntMusic>();
  music->Controller = &c;
  music->Score = c.GPSound->Object().GetComponent<MusicScore>();
  music->KillSting = Sound(e, sounds, "KillSting", "sting_kill");
  music->KillSting->bus = SoundBus::Music;
}

// ---- [HUD] ----------------------------------------------------------------------------------

struct Stat {
  Image* bar;
  Text* text;
};

// A labelled bar at the top left: caption, bar, value text on the bar.
Stat StatBar(Engine& e, GameObject* hud, const std::string& name, const std::string& caption, float y, Color fill) {
  Label(e, hud, name + "Caption", At({0, 1}, {92, y}, {150, 32}), caption, kSmallestText, kWhite, TextAlign::Left);
  Image* bar = Bar(e, hud, name + "Bar", At({0, 1}, {290, y}, {220, 32}), fill);
  Text* text = Label(e, bar->Object().Parent(), name + "Text", RectTransform::Stretch(), "", kSmallestText, kWhite);
  return {bar, text};
}

// The red flash over the whole screen while a blow lands; it never takes a press.
void AddDamageFlash(Engine& e, GameObject* hud, GameplayHandlerScript& c) {
  GameObject* damageEffect = Panel(e, hud, "DamageEffect", Color::Rgb(220, 20, 20, 0.35f));
  damageEffect->GetComponent<Image>()->raycastTarget = false;
  damageEffect->SetActive(false);
  c.DamageEffect = damageEffect;
}

// Health, stamina and experience, top left.
void AddStatBars(Engine& e, GameObject* hud, GameplayHandlerScript& c) {
  const Stat health = StatBar(e, hud, "Health", "Health", -30, Color::Rgb(200, 50, 50));
  const Stat stamina = StatBar(e, hud, "Stamina", "Stamina", -64, Color::Rgb(240, 180, 40));
  const Stat experience = StatBar(e, hud, "Experience", "Experience", -98, Color::Rgb(80, 150, 230));
  c.HealthText = health.text;
  c.StaminaText = stamina.text;
  c.ExpereienceText = experience.text;
  c.HealthBar = health.bar;
  c.StaminaBar = stamina.bar;
  c.ExpereinceBar = experience.bar;
}

// Cash and Diamonds, top right, on a shade of their own so the gold reads over bright foliage.
void AddBalances(Engine& e, GameObject* hud, GameplayHandlerScript& c) {
  GameObject* balances =
      Mark(e, hud, "Balances", At({1, 1}, {-185, -52}, {350, 80}), Color::Rgb(0, 0, 0, 0.4f), true, "panel");
  // Each balance: its icon, its caption, its value.
  Mark(e, balances, "CashIcon", At({0, 1}, {24, -22}, {26, 26}), kGold, true, "cash");
  Label(e, balances, "CashCaption", At({0, 1}, {110, -22}, {132, 32}), "Cash", kSmallestText, kGold, TextAlign::Left);
  c.CashText = Label(e, balances, "CashText", At({0, 1}, {260, -22}, {160, 32}), "0", 26.0f, kWhite, TextAlign::Right);
  Mark(e, balances, "DiamondIcon", At({0, 1}, {24, -58}, {24, 24}), kDiamondBlue, true, "diamond");
  Label(e, balances, "DiamondCaption", At({0, 1}, {110, -58}, {132, 32}), "Diamonds", kSmallestText, kDiamondBlue,
        TextAlign::Left);
  c.DiamondText = Label(e, balances, "DiamondText", At({0, 1}, {260, -58}, {160, 32}), "0", 26.0f, kWhite, TextAlign::Right);
}

// The bar at the top middle that counts the level's goal: kills, or in the same place the count
// of another goal (coins, markers, the power, ghosts). The ObjectiveCounter on it, added last,
// switches between the two.
struct GoalBar {
  GameObject* bar = nullptr;
  Text* caption = nullptr;
  Text* kills = nullptr;
  Text* goal = nullptr;
};

GoalBar AddGoalBar(Engine& e, GameObject* hud, GameplayHandlerScript& c) {
  GoalBar g;
  g.bar = Panel(e, hud, "TargetBar", Color::Rgb(0, 0, 0, 0.45f), At({0.5f, 1}, {0, -34}, {220, 48}));
  g.bar->GetComponent<Image>()->raycastTarget = false;
  g.caption = Label(e, g.bar, "Caption", At({0, 0.5f}, {55, 0}, {100, 40}), "Kills", kSmallestText, kGold, TextAlign::Left);
  g.kills = Label(e, g.bar, "TargetCount", At({1, 0.5f}, {-60, 0}, {110, 40}), "0 / 0", 26.0f, kWhite);
  g.goal = Label(e, g.bar, "GoalCount", At({1, 0.5f}, {-60, 0}, {110, 40}), "0 / 0", 26.0f, kWhite);
  g.goal->Object().SetActive(false);
  c.TagetBar = g.bar;
  c.TargetCount = g.kills;
  return g;
}

// The minimap's round frame under the balances; the hunt shows it when it starts.
void AddMinimapFrame(Engine& e, GameObject* hud, GameplayHandlerScript& c) {
  GameObject* minimap = Panel(e, hud, "Minimap", Color::Rgb(20, 40, 20, 0.6f), At({1, 1}, {-110, -200}, {180, 180}));
  minimap->GetComponent<Image>()->sprite = "round";
  minimap->GetComponent<Image>()->raycastTarget = false;
  minimap->AddComponent<MinimapView>();
  minimap->SetActive(false);
  c.cam = minimap;
}

// The arrow at the screen's edge towards the nearest target off screen, with what it is and how
// far ("Power 87 m"); the finder moves it and shows it only while it is needed. Under the
// controls and dialogs, and no press lands on it.
TargetFinder* AddEdgeArrow(Engine& e, GameObject* hud, GameplayHandlerScript& c, const HuntCamera& camera) {
  GameObject* arrow = Mark(e, hud, "EdgeArrow", At({0, 0}, {640, 360}, {64, 64}), kGold, false, "arrowright");
  GameObject* plate = Mark(e, arrow, "Plate", At({0.5f, 0.5f}, {135, 0}, {190, 44}), Color::Rgb(0, 0, 0, 0.55f), true,
                           "round");
  Text* label = Label(e, plate, "Distance", RectTransform::Stretch(), "", kSmallestText, kWhite);
  auto* finder = arrow->Parent()->AddComponent<TargetFinder>();
  finder->Handler = &c;
  finder->View = camera.camera;
  finder->Marks = camera.marks;
  finder->Arrow = arrow;
  finder->ArrowHead = arrow->GetComponent<Image>();
  finder->ArrowLabel = label;
  finder->LabelPlate = plate;
  camera.clear->Finder = finder;
  return finder;
}

// The controls that come and go with the hunt, under the dialogs: pause, the skill buttons'
// holder (hidden on the tutorial level), the stick and the bite button.
void AddGameplayButtons(Engine& e, GameObject* hud, GameplayHandlerScript& c, OrbitCamera* orbit, GameObject* wolf,
                        GameObject* sounds) {
  GameObject* gameplayButtons = Ui(e, hud, "GameplayButtons", RectTransform::Stretch());
  Button* pauseButton = MakeButton(e, gameplayButtons, "PauseButton",
                                   Handheld(At({0, 1}, {40, -150}, {64, 64}), At({0, 1}, {65, -165}, {kThumb, kThumb})), "",
                                   Color::Rgb(60, 60, 60, 0.8f), 28.0f);
  AddIcon(e, pauseButton, "pause");
  // The key or pad button that pauses, under the pause control.
  KeyHint* pauseKey = Label(e, gameplayButtons, "PauseKey", Handheld(At({0, 1}, {58, -207}, {104, 34}), At({0, 1}, {65, -237}, {104, 34})), "Escape",
        kSmallestText, kWhite)
      ->Object()
      .AddComponent<KeyHint>();
  pauseKey->Template = "{pause}";
  pauseKey->KeysOnly = true;  // a finger has no Escape to press
  pauseButton->Bind(&c, &GameplayHandlerScript::PauseBtnClicked);
  // Escape pauses (the pause dialog's resume control answers it while the dialog is up); a
  // window that loses focus pauses too.
  pauseButton->shortcut = "Escape";
  pauseButton->tapOnFocusLoss = true;
  pauseButton->keyFocus = false;  // the HUD answers its own keys; the pause dialog has the focus
  GameObject* skillButtons = Ui(e, gameplayButtons, "btns", At({1, 0}, {-330, 120}, {200, 120}));
  kit::WolfControlsOptions controls;
  controls.orbitCamera = orbit;
  controls.areaMin = {-kGroundSize.x * 0.5f + 5.0f, -kGroundSize.z * 0.5f + 5.0f};
  controls.areaMax = {kGroundSize.x * 0.5f - 5.0f, kGroundSize.z * 0.5f - 5.0f};
  kit::WolfControls wolfControls = kit::AddWolfControls(e, gameplayButtons, wolf, controls);
  wolfControls.controller->GroundHeight = [](float x, float z) { return TerrainRelief(x, z, kGroundSize); };
  wolfControls.controller->BiteSound = PlacedSound(e, sounds, "BiteSound", "bite");
  c.GameplayButtons = gameplayButtons;
  c.btns = skillButtons;
}

// A kill's rewards float up from here (HitReaction shows a copy of it).
void AddRewardText(Engine& e, GameObject* hud, GameplayHandlerScript& c) {
  Text* rewardText = Label(e, hud, "RewardText", At({0.5f, 0.5f}, {0, 140}, {900, 50}), "", 34.0f, kGold);
  rewardText->bold = true;
  rewardText->Object().AddComponent<FloatingText>()->FadeSeconds = 1.6f;
  rewardText->Object().SetActive(false);
  c.RewardText = rewardText;
}

// Level 1's overlay: children 2 and 4 carry the step labels the tutorial rewrites. A slim strip
// under the counter, over the sky, so the path ahead stays in view.
void AddTutorialOverlay(Engine& e, GameObject* hud, GameplayHandlerScript& c) {
  GameObject* tutorial = Ui(e, hud, "TutorialUI", At({0.5f, 1}, {0, -180}, {760, 118}));
  Panel(e, tutorial, "Back", Color::Rgb(0, 0, 0, 0.4f))->GetComponent<Image>()->raycastTarget = false;
  Label(e, tutorial, "Title", At({0, 1}, {76, -22}, {128, 32}), "Tutorial", kSmallestText, kGold, TextAlign::Left);
  Label(e, tutorial, "Step1", At({0.5f, 1}, {70, -22}, {580, 32}), "Walk to the glowing markers.", kSmallestText, kWhite,
        TextAlign::Left);
  Label(e, tutorial, "Hint", At({0.5f, 1}, {0, -58}, {740, 32}), "Tap Bite, or press Space, to bite what is ahead.",
        kSmallestText, kWhite)
      ->Object()
      .AddComponent<KeyHint>()
      ->Template = "Tap Bite, or press {bite}, to bite what is ahead.";
  Label(e, tutorial, "Step2", At({0.5f, 1}, {0, -94}, {740, 32}), "Follow the markers to the end of the path.",
        kSmallestText, kWhite);
  tutorial->SetActive(false);
  c.TutorialUI = tutorial;
}

// ---- [Dialogs] ------------------------------------------------------------------------------

// A modal dialog: a dimmed full-screen panel holding a centred box with a title; the box is
// `handheldSize` in the handheld layout, where its controls are a thumb tall.
GameObject* Dialog(Engine& e, GameObject* hud, const std::string& name, const std::string& title, Vec2 boxSize,
                   Vec2 handheldSize, GameObject** box) {
  GameObject* dim = Panel(e, hud, name, kHuntCover);
  *box = Panel(e, dim, "Box", kDialogBack, Handheld(At({0.5f, 0.5f}, {0, 0}, boxSize), At({0.5f, 0.5f}, {0, 0}, handheldSize)));
  Label(e, *box, "Title", At({0.5f, 1.0f}, {0, -45}, {boxSize.x - 40, 60}), title, 40.0f, kGold)->bold = true;
  return dim;
}

// What the level asks of the player, shown at load; its OK starts the hunt.
void AddObjectiveDialog(Engine& e, GameObject* hud, GameplayHandlerScript& c) {
  GameObject* box = nullptr;
  c.ObjectiveDialog = Dialog(e, hud, "ObjectiveDialog", "Objective", {720, 380}, {720, 400}, &box);
  c.LevelText = Label(e, box, "Level", At({0.5f, 1}, {0, -95}, {600, 36}), "Your hunt", kSmallestText,
                      Color::Rgb(200, 200, 200));
  c.ObjectiveText = Label(e, box, "ObjectiveText", At({0.5f, 0.5f}, {0, 10}, {640, 140}), "", 28.0f, kWhite);
  MakeButton(e, box, "OkButton", Handheld(At({0.5f, 0}, {0, 60}, {220, 70}), At({0.5f, 0}, {0, 65}, {240, kThumb})), "OK")
      ->Bind(&c, &GameplayHandlerScript::ObjectiveOkBtnClicked);
}

// A control of the pause dialog's column: `y` from the box's middle in the reference layout, row
// `handheldRow` from the top in the handheld one.
RectTransform PauseDialogRow(float y, int handheldRow) {
  return Handheld(At({0.5f, 0.5f}, {0, y}, {280, 66}),
                  At({0.5f, 0.5f}, {0, 200.0f - (kThumb + kThumbGap) * static_cast<float>(handheldRow)}, {300, kThumb}));
}

// Resume, restart and home; its box also takes the daily quests' button (AddDailyQuests) and the mix's
// Volume (BuildHuntScene). Returns that box.
GameObject* AddPauseDialog(Engine& e, GameObject* hud, GameplayHandlerScript& c) {
  GameObject* box = nullptr;
  GameObject* pauseDialog = Dialog(e, hud, "PauseDialog", "Paused", {520, 600}, {560, 700}, &box);
  Button* resumeButton = MakeButton(e, box, "ResumeButton", PauseDialogRow(60, 0), "Resume");
  Button* restart = MakeButton(e, box, "RestartButton", PauseDialogRow(-20, 1), "Restart", Color::Rgb(170, 120, 40));
  Button* home = MakeButton(e, box, "HomeButton", PauseDialogRow(-100, 2), "Home", Color::Rgb(70, 90, 140));
  AddIcon(e, resumeButton, "play");
  AddIcon(e, restart, "restart");
  AddIcon(e, home, "home");
  pauseDialog->SetActive(false);
  resumeButton->Bind(&c, &GameplayHandlerScript::ResumeBtnClicked);
  // Escape resumes while the dialog covers the pause button.
  resumeButton->shortcut = "Escape";
  restart->Bind(&c, &GameplayHandlerScript::RestartBtnClicked);
  home->Bind(&c, &GameplayHandlerScript::HomeBtnClicked);
  c.PauseDialog = pauseDialog;
  return box;
}

// One of two controls side by side along a dialog's bottom, `x` from its middle.
RectTransform DialogPair(float x) {
  return Handheld(At({0.5f, 0}, {x, 70}, {220, 66}), At({0.5f, 0}, {x, 65}, {240, kThumb}));
}

// The rewards of a completed hunt, the video that pays them again, home and the next hunt.
void AddCompleteDialog(Engine& e, GameObject* hud, GameplayHandlerScript& c) {
  GameObject* box = nullptr;
  GameObject* completeDialog = Dialog(e, hud, "CompleteDialog", "Level Complete", {760, 560}, {760, 660}, &box);
  auto rewardRow = [&](const std::string& name, const std::string& caption, float y) {
    Label(e, box, name + "Caption", At({0.5f, 1}, {-120, y}, {300, 40}), caption, 26.0f, kWhite, TextAlign::Left);
    return Label(e, box, name, At({0.5f, 1}, {170, y}, {200, 40}), "0", 28.0f, kGold, TextAlign::Right);
  };
  c.CoinsRewardText = rewardRow("CoinsRewardText", "Coins", -120);
  c.StaminaRewardText = rewardRow("StaminaRewardText", "Stamina bonus", -170);
  c.KilsRewardText = rewardRow("KilsRewardText", "Hunting bonus", -220);
  c.TotalRewardText = rewardRow("TotalRewardText", "Total Cash", -280);
  c.TotalRewardText->fontSize = 34.0f;
  // What the hunt unlocked (a skill, the next level), between the total and the video.
  c.UnlockedText = Label(e, box, "UnlockedText",
                         Handheld(At({0.5f, 0}, {0, 232}, {700, 40}), At({0.5f, 0}, {0, 300}, {700, 40})), "",
                         kSmallestText, kGold);
  Button* videoButton = MakeButton(e, box, "VideoButton",
                                   Handheld(At({0.5f, 0}, {0, 170}, {480, 66}), At({0.5f, 0}, {0, 190}, {520, kThumb})),
                                   "Watch a video: reward again", Color::Rgb(150, 70, 160), kSmallestText);
  Button* home = MakeButton(e, box, "HomeButton", DialogPair(-140), "Home", Color::Rgb(70, 90, 140));
  Button* nextButton = MakeButton(e, box, "NextButton", DialogPair(140), "Next");
  AddIcon(e, videoButton, "video");
  AddIcon(e, home, "home");
  AddIcon(e, nextButton, "play");
  nextButton->Object().SetActive(false);
  completeDialog->SetActive(false);
  videoButton->Bind(&c, &GameplayHandlerScript::VideoButtonClicked);
  home->Bind(&c, &GameplayHandlerScript::HomeBtnClicked);
  // The next hunt: the completion already stored the next level, so a reload starts it (and
  // after the last level, the restart goes to the main menu).
  nextButton->Bind(&c, &GameplayHandlerScript::RestartBtnClicked);
  c.CompleteDialog = completeDialog;
  c.VideoButton = &videoButton->Object();
  c.NextBtn = &nextButton->Object();
}

// Why the hunt failed (the controller writes it), retry and home.
void AddFailDialog(Engine& e, GameObject* hud, GameplayHandlerScript& c) {
  GameObject* box = nullptr;
  GameObject* failDialog = Dialog(e, hud, "FailDialog", "Level Failed", {560, 380}, {600, 420}, &box);
  c.FailReasonText = Label(e, box, "Message", At({0.5f, 0.5f}, {0, 40}, {500, 60}), "", 26.0f, kWhite);
  Button* restart = MakeButton(e, box, "RestartButton", DialogPair(-135), "Retry", Color::Rgb(170, 120, 40));
  Button* home = MakeButton(e, box, "HomeButton", DialogPair(135), "Home", Color::Rgb(70, 90, 140));
  AddIcon(e, restart, "restart");
  AddIcon(e, home, "home");
  failDialog->SetActive(false);
  restart->Bind(&c, &GameplayHandlerScript::RestartBtnClicked);
  home->Bind(&c, &GameplayHandlerScript::HomeBtnClicked);
  c.FailDialog = failDialog;
}

// The hunt runs on under both splashes (until the dialog comes): touches pass through them to
// the stick and the bite button, and keys keep working.
void AddSplashes(Engine& e, GameObject* hud, GameplayHandlerScript& c) {
  GameObject* completeSplash = Panel(e, hud, "CompleteSplash", Color::Rgb(0, 0, 0, 0.25f));
  completeSplash->GetComponent<Image>()->raycastTarget = false;
  Label(e, completeSplash, "Text", At({0.5f, 0.5f}, {0, 40}, {900, 120}), "Well hunted!", 72.0f, kGold)->bold = true;
  completeSplash->SetActive(false);

  GameObject* failSplash = Panel(e, hud, "FailSplash", Color::Rgb(60, 0, 0, 0.45f));
  failSplash->GetComponent<Image>()->raycastTarget = false;
  Label(e, failSplash, "Text", At({0.5f, 0.5f}, {0, 60}, {900, 120}), "You are badly hurt", 64.0f,
        Color::Rgb(255, 120, 110))->bold = true;
  // Skips the rest of the wait before the fail dialog.
  MakeButton(e, failSplash, "ContinueButton",
             Handheld(At({0.5f, 0.5f}, {0, -80}, {240, 64}), At({0.5f, 0.5f}, {0, -90}, {260, kThumb})), "Continue",
             Color::Rgb(120, 40, 40))
      ->Bind(&c, &GameplayHandlerScript::FinalFail);
  failSplash->SetActive(false);
  c.CompleteSplash = completeSplash;
  c.FailSplash = failSplash;
}

// Today's quests, over everything else; the pause dialog's box opens them. The panel keeps
// counting the distance the wolf is steered while it is closed.
void AddDailyQuests(Engine& e, GameObject* hud, GameObject* pauseBox, GameObject* objectiveDialog) {
  GameObject* questsRoot = Ui(e, hud, "DailyQuestsRoot", RectTransform::Stretch());
  DailyQuestPanelOptions questOptions;
  questOptions.openButton = false;
  questOptions.cover = kHuntCover;
  // A day change's notice comes once the objective is answered, not over it.
  questOptions.noticeWaitsWhileShown = {objectiveDialog};
  DailyQuestScript* quests = BuildDailyQuestPanel(e, questsRoot, questOptions);
  Button* questsButton = MakeButton(e, pauseBox, "DailyQuestsButton", PauseDialogRow(-180, 3), "Daily quests",
                                    Color::Rgb(70, 100, 150));
  questsButton->Bind(quests, &DailyQuestScript::HideAllDays);
  AddIcon(e, questsButton, "trophy", kGold);
}

// ---- [Wiring] -------------------------------------------------------------------------------

// The controller's references to the world's pieces, the levels and their rules.
void HandTheHuntOver(GameplayHandlerScript& c, const Wolf& wolf, const LevelObjects& levels, const HuntCamera& camera,
                     GameObject* hud) {
  for (const HuntLevel& level : kHuntLevels) {
    c.Objectives.emplace_back(level.objective);
    c.Rules.push_back(level.rules);
  }
  c.Player = wolf.player;
  c.PlayerMesh = wolf.player->Child(0);
  c.PlayerTextures = {wolf.player->Child(0)->GetComponent<MeshVisual>()};
  c.PlayerTextures1 = {wolf.player->Child(2)->GetComponent<MeshVisual>()};
  c.Family = wolf.family;
  c.LevelsObject = levels.levels;
  c.PlayerPos = levels.playerPos;
  c.ManinCamera = camera.camera;
  c.ShakeTarget = camera.object;
  c.AttackingAnimal = "Bear";
  c.GameplayUI = hud;
  // Env, EnvLocked, EnvPos, skillunlocked, Modes, Mat, InsGhost and SnowParticals: nothing in
  // the hunt reads them, and this scene has nothing for them.
}

}  // namespace

// Objects are made in this order (it is the order their behaviours start in): the world, the
// wolf, the levels, the camera, the sounds with the controller, the HUD and its dialogs; then
// the player's kit and the goal counter, which read what the controller was handed.
void BuildHuntScene(Engine& e) {
  const BiomeId biomeId = ChosenBiome(e);
  const art::Biome& biome = art::BiomeOf(biomeId);
  std::vector<GameObject*> cover = BuildWorld(e, biomeId);
  const Wolf wolf = BuildWolf(e);
  const LevelObjects levels = BuildLevels(e);
  const HuntCamera camera = BuildCamera(e, wolf.player, biome, std::move(cover));

  GameObject* sounds = e.CreateObject("Sounds");
  // After the wolf's addressed children, so their places stay theirs.
  GameObject* wolfSounds = e.CreateObject("WolfSounds", wolf.player);
  auto* c = e.CreateObject("GameplayHandler")->AddComponent<GameplayHandlerScript>();
  AddControllerSounds(e, sounds, wolfSounds, *c);
  AddHuntMusic(e, sounds, *c);

  GameObject* hud = kit::MakeCanvas(e, "HUD", 0);
  AddDamageFlash(e, hud, *c);
  AddStatBars(e, hud, *c);
  AddBalances(e, hud, *c);
  const GoalBar goal = AddGoalBar(e, hud, *c);
  AddMinimapFrame(e, hud, *c);
  AddEdgeArrow(e, hud, *c, camera);
  AddGameplayButtons(e, hud, *c, camera.orbit, wolf.player, wolfSounds);
  AddRewardText(e, hud, *c);
  AddTutorialOverlay(e, hud, *c);

  AddObjectiveDialog(e, hud, *c);
  GameObject* pauseBox = AddPauseDialog(e, hud, *c);
  AddCompleteDialog(e, hud, *c);
  AddFailDialog(e, hud, *c);
  AddSplashes(e, hud, *c);
  AddDailyQuests(e, hud, pauseBox, c->ObjectiveDialog);
  // The pause dialog's VOLUME opens the mix's sliders over it.
  MixSettings* mix = BuildMixPanel(e, hud, kHuntCover, kDialog);
  Button* volume = MakeButton(e, pauseBox, "VolumeButton", PauseDialogRow(-260, 4), "Volume", kGrey);
  volume->Bind(mix, &MixSettings::Open);

  HandTheHuntOver(*c, wolf, levels, camera, hud);

  // The player's handler, pick button, fade, skill button, coats and scenery behaviours.
  PlayerHandlerScript* player = AddPlayerKit(e, *c, hud);

  auto* counter = goal.bar->AddComponent<ObjectiveCounter>();
  counter->Handler = c;
  counter->Player = player;
  counter->Caption = goal.caption;
  counter->Value = goal.goal;
  counter->KillValue = goal.kills;
}

}  // namespace fh
