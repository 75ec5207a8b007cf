/*
 * Builds a fixed scene in an Engine: relief ground with a pond, a row of models, a grove behind
 * it, two primitives, a camera and a HUD. The props take their height from the same relief
 * function and size vector as the ground, so they follow its slopes. Nothing here is random, so
 * each build asks for the same objects at the same places. The HUD hangs under one canvas, and its
 * object names form the paths that the header publishes to the tests.
 */
#include "DesktopTestScene.h"

#include <array>
#include <string>

#include "platform/Camera.h"
#include "platform/MinimapMarker.h"
#include "platform/MinimapView.h"
#include "platform/TerrainRelief.h"
#include "scenes/SceneKit.h"

namespace fh::test {

namespace {

// One model of the row; `model` serves as both the object's name and its mesh name, and half of
// `size.y` lifts the object onto the ground.
struct Shown {
  const char* model;
  Vec3 size;
  Color color;
};

const std::array<Shown, 16> kModels = {{
    {"wolf", {0.7f, 1.0f, 1.5f}, Color::Rgb(120, 120, 128)},
    {"rabbit", {0.35f, 0.6f, 0.5f}, Color::Rgb(190, 170, 150)},
    {"fox", {0.45f, 0.7f, 1.2f}, Color::Rgb(220, 110, 40)},
    {"deer", {0.6f, 1.9f, 1.4f}, Color::Rgb(160, 110, 70)},
    {"ibex", {0.6f, 1.6f, 1.2f}, Color::Rgb(140, 120, 100)},
    {"sheep", {0.8f, 1.0f, 1.2f}, Color::Rgb(240, 238, 228)},
    {"bear", {1.0f, 1.5f, 1.9f}, Color::Rgb(95, 65, 45)},
    {"moose", {1.0f, 2.3f, 2.4f}, Color::Rgb(90, 65, 45)},
    {"pig", {0.6f, 0.8f, 1.1f}, Color::Rgb(240, 170, 170)},
    {"ghost", {0.9f, 1.6f, 0.9f}, Color::Rgb(235, 240, 255)},
    {"plant", {0.6f, 0.7f, 0.6f}, Color::Rgb(70, 160, 60)},
    {"coin", {0.8f, 0.8f, 0.2f}, Color::Rgb(250, 200, 60)},
    {"chest", {1.0f, 0.9f, 0.7f}, Color::Rgb(150, 95, 50)},
    {"rock", {1.4f, 0.9f, 1.1f}, Color::Rgb(130, 130, 125)},
    {"tree", {3.0f, 5.5f, 3.0f}, Color::Rgb(80, 150, 60)},
    {"pine", {2.6f, 5.5f, 2.6f}, Color::Rgb(40, 110, 60)},
}};

// Both the terrain prop and GroundAt use this size; if the two differed, objects would float or
// sink.
constexpr Vec3 kGround{200.0f, 3.0f, 200.0f};

float GroundAt(float x, float z) { return TerrainRelief(x, z, kGround); }

}  // namespace

void BuildDesktopTestScene(Engine& e) {
  kit::Prop(e, nullptr, "Ground", Shape::Terrain, kGround, Color::Rgb(110, 170, 80), {0, 0, 0});
  kit::Prop(e, nullptr, "Pond", Shape::Water, {30, 0, 20}, Color::Rgb(40, 100, 140, 0.85f), {10, GroundAt(10, 40) + 0.2f, 40});

  // The row of models along +x, each facing -z (towards the camera's left side view).
  for (std::size_t i = 0; i < kModels.size(); ++i) {
    const Shown& m = kModels[i];
    // Sixteen models 3.2 apart run from x = -24 to x = 24, centred on the camera; a change in the
    // list's length shifts that centre.
    const float x = -24.0f + 3.2f * static_cast<float>(i);
    GameObject* o = kit::Prop(e, nullptr, m.model, Shape::Model, m.size, m.color, {x, 0, 0}, 10, m.model);
    // The position is the object's centre, hence half the height: the wolf, 1.0 tall, sits 0.5
    // above the relief at its x.
    o->SetPosition({x, GroundAt(x, 0) + m.size.y * 0.5f, 0});
    o->SetEulerAngles({0, 90, 0});
    o->AddComponent<MinimapMarker>("dot", Color::Rgb(220, 60, 50), 3.0f);
  }
  // A grove behind, and a few primitives.
  for (int i = 0; i < 40; ++i) {
    const float x = -60.0f + 3.1f * static_cast<float>(i);
    // Scatters the trees over five rows without a random source: i = 0 to 4 gives z = 18, 32, 46,
    // 25, 39, and then the pattern repeats.
    const float z = 18.0f + 7.0f * static_cast<float>((i * 7) % 5);
    // 2.75 is half the height of 5.5. Odd i gives a tree and even i a pine, in three shades of
    // green.
    kit::Prop(e, nullptr, "Tree", Shape::Model, {3, 5.5f, 3}, Color::Rgb(70 + (i % 3) * 15, 140, 60), {x, GroundAt(x, z) + 2.75f, z},
              7, i % 2 ? "tree" : "pine");
  }
  kit::Prop(e, nullptr, "Capsule", Shape::Capsule, {0.8f, 2.0f, 0.8f}, Color::Rgb(200, 80, 200), {-30, GroundAt(-30, 4) + 1, 4});
  kit::Prop(e, nullptr, "Zone", Shape::Cylinder, {3, 0.4f, 3}, Color::Rgb(250, 220, 60, 0.45f), {-30, GroundAt(-30, -6) + 0.2f, -6}, 11);

  // The camera looks at the row from the side (-z), a little from above.
  GameObject* cam = e.CreateObject("Main Camera");
  cam->AddComponent<Camera>(55.0f, 0.3f, 500.0f, true);
  // The view drops 4.5 over a distance of 24, about 11 degrees downwards.
  cam->SetPosition({0, 6, -24});
  cam->LookAt({0, 1.5f, 0});

  // ---- HUD ----
  GameObject* hud = kit::MakeCanvas(e, "Hud", 1);
  Image* health = kit::Bar(e, hud, "Health", RectTransform({0, 1}, {170, -30}, {300, 28}), Color::Rgb(210, 50, 50));
  // Partly filled, so both the fill and the backing show; the stamina bar does the same at another
  // fraction.
  health->SetFillAmount(0.75f);
  kit::Label(e, hud, "HealthLabel", RectTransform({0, 1}, {60, -30}, {120, 28}), "Health", 24, Color{}, TextAlign::Left);
  Image* stamina = kit::Bar(e, hud, "Stamina", RectTransform({0, 1}, {170, -66}, {300, 28}), Color::Rgb(240, 180, 40));
  stamina->SetFillAmount(0.4f);
  kit::MakeButton(e, hud, "Play", RectTransform({0.5f, 0}, {0, 80}, {260, 80}), "Play", Color::Rgb(60, 150, 70), 34);
  Button* off = kit::MakeButton(e, hud, "Locked", RectTransform({0.5f, 0}, {300, 80}, {200, 70}), "Locked",
                                Color::Rgb(60, 90, 160));
  // Gives the HUD a disabled button beside the enabled one.
  off->SetInteractable(false);
  GameObject* map = kit::Panel(e, hud, "Minimap", Color::Rgb(20, 40, 20, 0.6f), RectTransform({1, 1}, {-110, -110}, {180, 180}));
  map->GetComponent<Image>()->sprite = "round";
  map->AddComponent<MinimapView>();
  GameObject* star = kit::Panel(e, hud, "Star", Color::Rgb(250, 205, 70), RectTransform({0, 0}, {60, 60}, {60, 60}));
  star->GetComponent<Image>()->sprite = "star";
  GameObject* ring = kit::Panel(e, hud, "Timer", Color::Rgb(120, 200, 255), RectTransform({0, 0}, {140, 60}, {60, 60}));
  ring->GetComponent<Image>()->sprite = "circle";
  // The fill amount now sweeps round the circle instead of along a bar, so 0.7 covers about 252
  // degrees.
  ring->GetComponent<Image>()->fillMethod = FillMethod::Radial;
  ring->GetComponent<Image>()->SetFillAmount(0.7f);
}

}  // namespace fh::test
