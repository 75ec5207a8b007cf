#include "hunt/TargetFinder.h"

#include <algorithm>
#include <cmath>

#include "hunt/EnemyScript.h"
#include "hunt/GameplayHandlerScript.h"
#include "hunt/LevelLayout.h"
#include "hunt/LevelRules.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/TargetMarks.h"
#include "platform/Text.h"
#include "platform/TextFormat.h"
#include "progress/Tags.h"

namespace fh {

namespace {

constexpr float kAimHeight = 0.5f;     // metres above a target's feet that the view is asked about
constexpr float kLabelBeside = 135.0f; // canvas units from the arrow head's centre to its label's (half of each, a gap)
// The band of the screen's height the arrow keeps to (shares from the bottom).
constexpr float kLowestShare = 0.47f, kHighestShare = 0.58f;
// At the top: the share of the width kept clear at either side (the bars, the minimap), and how
// far under the top rim the head sits (below the counter) and its label under the head.
constexpr float kLeftmostShare = 0.36f;
constexpr float kUnderTheTop = 130.0f;
constexpr float kLabelUnder = 58.0f;

}  // namespace

void TargetFinder::Describe(ClassInfo<TargetFinder>& c) {
  FH_FIELDS(c, TargetFinder, Handler, View, Marks, Arrow, ArrowHead, ArrowLabel, LabelPlate, Margin, Nearest, NearestOnScreen);
}

std::string TargetFinder::NameOf(const GameObject& target) {
  if (target.CompareTag(tags::kCoin)) return "Coin";
  if (target.CompareTag(tags::kPower)) return "Power";
  if (target.CompareTag(tags::kGhost)) return "Ghost";
  if (target.CompareTag(tags::kComplete)) return "Den";
  if (target.GetComponent<EnemyScript>()) return target.Tag();
  return "Marker";
}

void TargetFinder::LateTick() {
  live_.clear();
  Nearest = nullptr;
  NearestOnScreen = false;
  if (Handler && Handler->isGameStart && !Handler->HuntEnded()) Gather();
  if (Marks) {
    Marks->beacons.clear();
    for (const GameObject* t : live_) Marks->beacons.push_back(t->Position());
  }
  PlaceArrow();
}

void TargetFinder::Gather() {
  GameObject* level = Handler->CL;
  if (!level) return;
  GameObject* targets = level->ChildCount() > kLevelTargetsChild ? level->Child(kLevelTargetsChild) : nullptr;
  const LevelObjective objective = Handler->PlayedRules().objective;
  // What the objective counts, among the level's shown objects (hidden subtrees skipped: a coin
  // taken or a ghost picked up is hidden).
  auto counted = [&](const GameObject& o) {
    switch (objective) {
      case LevelObjective::Tutorial: return IsTutorialMarkerName(o.Name()) && !o.IsBelow(targets);
      case LevelObjective::Coins: return o.CompareTag(tags::kCoin);
      case LevelObjective::Power: return o.CompareTag(tags::kPower);
      case LevelObjective::Den: return o.CompareTag(tags::kGhost) || o.CompareTag(tags::kComplete);
      case LevelObjective::Hunt: break;
    }
    const auto* animal = o.GetComponent<EnemyScript>();
    return animal && !animal->IsDead() && o.IsBelow(targets);
  };
  walk_.assign(level->Children().begin(), level->Children().end());
  while (!walk_.empty()) {
    GameObject* o = walk_.back();
    walk_.pop_back();
    if (!o->ActiveInHierarchy()) continue;
    if (counted(*o)) live_.push_back(o);
    walk_.insert(walk_.end(), o->Children().begin(), o->Children().end());
  }
  // The nearest on the ground; on a tie the one met first.
  const GameObject* wolf = Handler->Player;
  if (!wolf) return;
  const Vec3 at = wolf->Position();
  float best = 0.0f;
  for (GameObject* t : live_) {
    const Vec3 d = t->Position() - at;
    const float flat = d.x * d.x + d.z * d.z;
    if (!Nearest || flat < best) {
      Nearest = t;
      best = flat;
    }
  }
}

void TargetFinder::PlaceArrow() {
  RectTransform* rt = Arrow ? Arrow->GetComponent<RectTransform>() : nullptr;
  const GameObject* eye = View ? &View->Object() : nullptr;
  if (!Nearest || !rt || !eye || !Handler || !Handler->Player) {
    if (Arrow) Arrow->SetActive(false);
    return;
  }
  // The target in the camera's own axes: x right, y up, z ahead.
  const Vec3 local = glm::inverse(eye->Rotation()) * (Nearest->Position() + Vec3{0.0f, kAimHeight, 0.0f} - eye->Position());
  const Vec2 canvas = GetEngine().CanvasSize();
  const Vec2 middle = canvas * 0.5f;
  const float tanHalf = std::tan(glm::radians(View->fieldOfView) * 0.5f);
  Vec2 toward{0.0f};
  if (local.z > View->nearClip) {
    const Vec2 ndc{local.x / (local.z * tanHalf * canvas.x / canvas.y), local.y / (local.z * tanHalf)};
    const Vec2 point = middle + ndc * middle;
    NearestOnScreen = point.x >= Margin && point.y >= Margin && point.x <= canvas.x - Margin && point.y <= canvas.y - Margin;
    toward = point - middle;
  } else {
    // Behind the camera: towards its side, low on the rim (the way back).
    toward = Vec2{local.x, -std::abs(local.z)} * middle.y;
  }
  Arrow->SetActive(!NearestOnScreen);
  if (NearestOnScreen) return;

  // Ahead but above the view (a far target seen from the overview): under the top rim's middle,
  // clear of the counter and of the corners. Anywhere else: on the left or right rim, within the
  // band between the HUD's top corners (bars, minimap) and its bottom ones (the stick, the bite
  // button), at the height the line from the middle towards the target meets the rim.
  const bool over = local.z > View->nearClip && toward.y > 0.0f && toward.y * middle.x > std::abs(toward.x) * middle.y;
  const bool right = toward.x >= 0.0f;
  rt->anchorMin = rt->anchorMax = Vec2{0.0f};
  if (over) {
    const float along = middle.x + toward.x * (middle.y - Margin) / toward.y;
    rt->anchoredPosition = {std::clamp(along, canvas.x * kLeftmostShare, canvas.x * (1.0f - kLeftmostShare)),
                            canvas.y - kUnderTheTop};
  } else {
    const float run = std::max(std::abs(toward.x), 1e-4f);
    const float height = middle.y + toward.y * (middle.x - Margin) / run;
    rt->anchoredPosition = {right ? canvas.x - Margin : Margin,
                            std::clamp(height, canvas.y * kLowestShare, canvas.y * kHighestShare)};
  }
  if (ArrowHead) ArrowHead->sprite = over ? "arrowup" : right ? "arrowright" : "arrowleft";
  if (ArrowLabel) {
    // Beside the head towards the middle; under it at the top.
    if (auto* label = LabelPlate ? LabelPlate->GetComponent<RectTransform>() : nullptr)
      label->anchoredPosition = over ? Vec2{0.0f, -kLabelUnder} : Vec2{right ? -kLabelBeside : kLabelBeside, 0.0f};
    const Vec3 d = Nearest->Position() - Handler->Player->Position();
    const std::string text = NameOf(*Nearest) + " " + FormatInt(static_cast<int>(std::lround(std::hypot(d.x, d.z)))) + " m";
    if (text != shownLabel_) {
      shownLabel_ = text;
      ArrowLabel->SetText(text);
    }
  }
}

}  // namespace fh
