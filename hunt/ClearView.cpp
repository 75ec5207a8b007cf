/*
 * Gathers the visuals of the cover holders' children once, at the first run, then each late tick
 * tests the active ones against up to three lines from this object's position, two to the wolf and
 * one to the finder's target, and steps their see-through value up or down.
 */
#include "hunt/ClearView.h"

#include <algorithm>

#include "hunt/TargetFinder.h"
#include "platform/GameObject.h"
#include "platform/MeshVisual.h"
#include "platform/SightLine.h"

namespace fh {

namespace {

// Where the lines of sight end on the wolf: its chest and the top of its head (metres above its
// feet), so a crown that hides either gives way.
constexpr float kWolfLow = 0.5f, kWolfHigh = 1.1f;
constexpr float kTargetAim = 0.5f;

}  // namespace

void ClearView::Describe(ClassInfo<ClearView>& c) {
  FH_FIELDS(c, ClearView, Wolf, Finder, Cover, FadeSeconds, ReturnSeconds);
}

void ClearView::FirstRun() {
  pieces_.clear();
  for (GameObject* holder : Cover) {
    if (!holder) continue;
    for (GameObject* o : holder->Children())
      if (MeshVisual* v = o->GetComponent<MeshVisual>()) pieces_.push_back({v, o});
  }
}

void ClearView::LateTick() {
  const float dt = DeltaTime();
  const Vec3 eye = Object().Position();
  Vec3 ends[3];
  int count = 0;
  if (Wolf) {
    ends[count++] = Wolf->Position() + Vec3{0.0f, kWolfLow, 0.0f};
    ends[count++] = Wolf->Position() + Vec3{0.0f, kWolfHigh, 0.0f};
  }
  if (Finder && Finder->Nearest && Finder->NearestOnScreen)
    ends[count++] = Finder->Nearest->Position() + Vec3{0.0f, kTargetAim, 0.0f};
  // The share of a whole fade made this frame: 0.015 s of a 0.15 s fade adds 0.1. A time of zero
  // or less finishes at once instead of dividing by it.
  const float in = FadeSeconds > 0.0f ? dt / FadeSeconds : 1.0f;
  const float out = ReturnSeconds > 0.0f ? dt / ReturnSeconds : 1.0f;
  covering_ = 0;
  for (const Piece& p : pieces_) {
    // A skipped piece keeps the see-through value it had.
    if (p.visual->IsDestroyed() || !p.object->ActiveInHierarchy()) continue;
    const Vec3 centre = p.object->Position();
    // The floor keeps a flat or zero-scaled piece from having a zero half-extent.
    const Vec3 half = glm::max(p.visual->size * p.object->LossyScale() * 0.5f, Vec3{1e-3f});
    bool inWay = false;
    for (int i = 0; i < count && !inWay; ++i) inWay = SightLineMeets(eye, ends[i], centre, half);
    covering_ += inWay ? 1 : 0;
    float& s = p.visual->seeThrough;
    s = inWay ? std::min(1.0f, s + in) : std::max(0.0f, s - out);
  }
}

}  // namespace fh
