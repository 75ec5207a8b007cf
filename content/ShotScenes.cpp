/*
 * Turns a shot name into a picture size and a small still scene. GameShots hands out ShotPixels
 * and BuildShotScene as a pair; both try "moonwolf" first and then HuntingGroundOfShot, so a name
 * with a size also has a scene. MoonWolf and Environment follow the same path: lay the terrain,
 * place rocks and trees, then add the camera. Scattered positions come from Hash, and heights that
 * must follow the relief come from GroundAt.
 */
#include "content/ShotScenes.h"

#include <array>
#include <cmath>
#include <string>

#include "art/Biome.h"
#include "art/LandscapeArt.h"
#include "kinds/HuntingGrounds.h"
#include "kinds/WolfCoats.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/TerrainRelief.h"
#include "scenes/SceneKit.h"

namespace fh {

namespace {

constexpr Vec3 kGround{160.0f, 2.0f, 160.0f};
constexpr float kGroundDrop = 1.9f;  // the ground object sits this far down: the relief near the middle is about 0

// Subtracts the same drop that Ground gives the terrain object. If the two differed, trees and
// rocks would float above the visible ground or sink into it.
float GroundAt(float x, float z) { return TerrainRelief(x, z, kGround) - kGroundDrop; }

// A stand-in for scatter: the same numbers every run.
float Hash(int i, float salt) {
  // Keeps the fraction of a large sine, from 0 to 1 even for negative values: -3.25 - (-4) = 0.75.
  // A different `salt` gives the same `i` an unrelated number, so x, z and height do not move
  // together.
  const float s = std::sin(static_cast<float>(i) * 12.9898f + salt * 78.233f) * 43758.5453f;
  return s - std::floor(s);
}

void Ground(Engine& e, const art::Biome& biome) {
  GameObject* ground = kit::Prop(e, nullptr, "Ground", Shape::Terrain, kGround, kit::kWhite, {0.0f, -kGroundDrop, 0.0f});
  ground->GetComponent<MeshVisual>()->model = biome.name;
  ground->GetComponent<MeshVisual>()->castsShadow = false;
}

void Tree(Engine& e, const art::Biome& biome, art::TreeSpecies species, float x, float z, float height, int n) {
  // Width as a share of height: a tree 10 high is 6 wide as a broadleaf, 4.5 as a pine and 3
  // otherwise.
  const float spread = species == art::TreeSpecies::Broadleaf ? 0.6f : (species == art::TreeSpecies::Pine ? 0.45f : 0.3f);
  // The position is the model's centre, so half the height lifts it and 0.2 sinks its foot: on
  // ground at 0, a tree 10 high spans -0.2 to 9.8.
  kit::Prop(e, nullptr, "Tree" + std::to_string(n), Shape::Model, {height * spread, height, height * spread}, kit::kWhite,
            {x, GroundAt(x, z) + 0.5f * height - 0.2f, z}, 7, art::PlantModelName(art::SpeciesName(species), biome));
}

void Rock(Engine& e, const art::Biome& biome, Vec3 at, Vec3 size, float yaw, int n) {
  GameObject* rock = kit::Prop(e, nullptr, "Rock" + std::to_string(n), Shape::Model, size, kit::kWhite, at, 9,
                               art::PlantModelName("rock", biome));
  rock->SetEulerAngles({0.0f, yaw, 0.0f});
}

void Look(Engine& e, Vec3 from, Vec3 at, float fov, const art::Biome& biome) {
  GameObject* cam = e.CreateObject("ShotCamera");
  Camera* camera = cam->AddComponent<Camera>(fov, 0.3f, 400.0f, true);
  camera->background = Color{biome.horizon.r, biome.horizon.g, biome.horizon.b, 1.0f};
  // The position is set before LookAt, which aims from where the camera stands.
  cam->SetPosition(from);
  cam->LookAt(at);
}

void MoonWolf(Engine& e) {
  const art::Biome& biome = art::BiomeForEnv(1);
  Ground(e, biome);
  // The ridge: a row of boulders the wolf stands on, the camera below them.
  const std::array<Vec3, 6> ridge = {Vec3{-2.6f, 0.4f, 0.6f}, Vec3{-0.6f, 0.7f, 0.0f}, Vec3{1.3f, 0.5f, 0.3f},
                                     Vec3{3.2f, 0.1f, 1.0f},  Vec3{-4.4f, -0.1f, 1.4f}, Vec3{0.35f, 1.5f, 0.1f}};
  // sizes[i] belongs to ridge[i]. Boulder 1 is centred at 0.7 and 2.2 high, so its top is at 1.8;
  // the wolf's base, 2.4 - 0.75 = 1.65, sits just inside it. Move one and the other must follow.
  const std::array<Vec3, 6> sizes = {Vec3{2.6f, 1.8f, 2.4f}, Vec3{3.0f, 2.2f, 2.6f}, Vec3{2.4f, 1.7f, 2.2f},
                                     Vec3{2.2f, 1.4f, 2.0f}, Vec3{2.0f, 1.3f, 2.0f}, Vec3{1.5f, 1.4f, 1.4f}};
  for (std::size_t i = 0; i < ridge.size(); ++i)
    Rock(e, biome, ridge[i], sizes[i], 40.0f * static_cast<float>(i), static_cast<int>(i));
  // The grey wolf in profile on the highest boulder, its head raised to the moon at the right.
  GameObject* wolf = kit::Prop(e, nullptr, "Wolf", Shape::Model, {1.5f, 1.5f, 2.4f}, WolfCoatOf(1).color,
                               {-0.5f, 2.4f, 0.0f}, 0, "wolf1");
  wolf->SetEulerAngles({-7.0f, 95.0f, 0.0f});
  // Pines behind, lower than the wolf's eye line from here, and a far row fading into the haze.
  for (int i = 0; i < 26; ++i) {
    const float x = -40.0f + 80.0f * Hash(i, 1.0f);
    const float z = 14.0f + 50.0f * Hash(i, 2.0f);
    Tree(e, biome, i % 4 == 0 ? art::TreeSpecies::Birch : art::TreeSpecies::Pine, x, z, 8.0f + 6.0f * Hash(i, 3.0f), i);
  }
  Look(e, {1.6f, 1.0f, -7.5f}, {-0.6f, 2.6f, 0.0f}, 50.0f, biome);
}

void Environment(Engine& e, const HuntingGround& ground) {
  const art::Biome& biome = art::BiomeOf(ground.biome);
  Ground(e, biome);
  for (int i = 0; i < 22; ++i) {
    const float x = -24.0f + 48.0f * Hash(i, 4.0f);
    const float z = 7.0f + 40.0f * Hash(i, 5.0f);
    const float pick = Hash(i, 6.0f);
    // In autumn the first half of the range gives broadleaf instead of pine, so that biome has no
    // pines here.
    const art::TreeSpecies species = pick < 0.5f ? biome.name == "autumn" ? art::TreeSpecies::Broadleaf : art::TreeSpecies::Pine
                                     : pick < 0.8f ? art::TreeSpecies::Birch
                                                   : art::TreeSpecies::Broadleaf;
    Tree(e, biome, species, x, z, 6.0f + 6.0f * Hash(i, 7.0f), i);
  }
  for (int i = 0; i < 4; ++i) {
    const float x = -6.0f + 12.0f * Hash(i, 8.0f);
    const float z = 4.0f + 6.0f * Hash(i, 9.0f);
    // With s = 1 the rock is 0.7 high and centred 0.2 above the ground, so it spans -0.15 to 0.55
    // and looks bedded in.
    const float s = 0.8f + 1.2f * Hash(i, 10.0f);
    Rock(e, biome, {x, GroundAt(x, z) + 0.2f * s, z}, {s, s * 0.7f, s}, 70.0f * static_cast<float>(i), i);
  }
  // Eye and aim are both measured from the relief below them, so a rise in the ground cannot bury
  // the camera.
  Look(e, {0.0f, GroundAt(0.0f, -8.0f) + 1.8f, -8.0f}, {0.0f, GroundAt(0.0f, 14.0f) + 3.2f, 14.0f}, 55.0f, biome);
}

}  // namespace

ShotSize ShotPixels(std::string_view name) {
  if (name == "moonwolf") return {1280, 720};
  if (HuntingGroundOfShot(name)) return {320, 180};
  return {};
}

// The name is matched before anything is created, which keeps the engine untouched when the result
// is false.
bool BuildShotScene(Engine& engine, std::string_view name) {
  if (name == "moonwolf") {
    MoonWolf(engine);
    return true;
  }
  if (const HuntingGround* ground = HuntingGroundOfShot(name)) {
    Environment(engine, *ground);
    return true;
  }
  return false;
}

const ShotCatalogue& GameShots() {
  static constexpr ShotCatalogue kShots{&ShotPixels, &BuildShotScene, "moonwolf"};
  return kShots;
}

}  // namespace fh
