#include "desktop/CreatureSounds.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "art/Creatures.h"
#include "audio/ClipNames.h"
#include "desktop/AmbiencePlayer.h"
#include "desktop/ClipBuffers.h"
#include "kinds/AnimalKinds.h"
#include "platform/Ambience.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/MeshVisual.h"

namespace fh {

namespace {
constexpr float kWolfFootfall = 0.4f;  // the wolf's weight, on the rows' scale
constexpr float kCallReach = 10.0f;    // a call is full within this many metres
constexpr float kStepReach = 6.0f;  // the hunt's camera follows about 6 m behind the wolf

// The footing under `at`: a stream's water within its banks, else the ground's own.
Footing FootingAt(const Ambience* ambience, Vec3 at) {
  if (!ambience) return Footing::Grass;
  for (const Ambience::Stream& s : ambience->streams) {
    const Vec3 p = NearestOnCourse(s, at);
    if (glm::length(Vec2(p.x - at.x, p.z - at.z)) <= s.halfWidth) return Footing::Water;
  }
  return BiomeSoundOf(static_cast<BiomeId>(std::clamp(ambience->biome, 0, kBiomeCount - 1))).footing;
}

const AnimalKind* KindNamed(std::string_view name) {
  for (const AnimalKind& k : kAnimalKinds)
    if (k.name == name) return &k;
  return nullptr;
}
}  // namespace

bool FootfallBetween(float from, float to, float footfall) {
  if (to >= from) return footfall > from && footfall <= to;
  return footfall > from || footfall <= to;  // wrapped past the cycle's end
}

CreatureSounds::CreatureSounds(ClipBuffers& buffers, SoundOcclusion& occlusion)
    : buffers_(buffers), steps_(16, occlusion), voices_(12, occlusion) {}

void CreatureSounds::Steps(Tracked& t, Vec3 at, Footing footing, float metres) {
  const art::Creature& creature = art::Creatures()[static_cast<std::size_t>(t.creature)];
  const art::Clip before = t.clip;
  const float from = t.phase;
  t.clip = t.player.Current();
  t.phase = t.player.Request().toPhase;
  if (t.clip != before || (t.clip != art::Clip::Walk && t.clip != art::Clip::Run) || metres <= 0.0f) return;
  const art::ClipSamples& clip = creature.clips[t.clip];
  const float weight = t.kind ? t.kind->voice.footfall : kWolfFootfall;
  const bool run = t.clip == art::Clip::Run;
  for (int foot = 0; foot < clip.feet; ++foot) {
    const float footfall = clip.footfalls[static_cast<std::size_t>(foot)];
    if (!FootfallBetween(from, t.phase, footfall)) continue;
    // Feet that land together (a trot's diagonal pair) make one footfall.
    bool heard = false;
    for (int other = 0; other < foot; ++other) heard = heard || clip.footfalls[static_cast<std::size_t>(other)] == footfall;
    if (heard) continue;
    const int variant = 1 + (t.step++ % clips::kStepVariants);
    const float gain = (0.35f + 0.65f * weight) * (t.kind ? 0.8f : 1.0f);
    steps_.Play(buffers_.Get(clips::Step(footing, run, weight >= 0.5f, variant), true), at, gain, kStepReach);
  }
}

void CreatureSounds::Voice(Tracked& t, Vec3 at, std::string_view animatorClip, float seconds, float distance) {
  if (!t.kind) return;
  const AnimalKind& k = *t.kind;
  if (animatorClip != t.animatorClip) {
    const std::string before = std::move(t.animatorClip);
    t.animatorClip = animatorClip;
    // Turning to fight: the alarm. Falling: its death, where the game plays none for the kind.
    if (animatorClip == "Attack" && before != "Attack") voices_.Play(buffers_.Get(clips::Alarm(k.name), true), at, 1.0f, kCallReach);
    if (animatorClip == "Death" && !k.dieSound.field) voices_.Play(buffers_.Get(clips::Death(k.name), true), at, 1.0f, kCallReach);
  }
  if (animatorClip == "Death" || animatorClip == "Attack") return;
  t.nextCall -= seconds;
  if (t.nextCall > 0.0f) return;
  t.nextCall = k.voice.callEvery * dice_.Range(0.6f, 1.4f);
  if (distance <= kCallsHeardMetres)
    voices_.Play(buffers_.Get(clips::Call(k.name, 1 + dice_.Below(clips::kCallVariants)), true), at, 1.0f, kCallReach);
}

void CreatureSounds::Update(Engine& engine, const Ambience* ambience, Vec3 listener, float seconds) {
  const std::uint64_t frame = engine.FrameCount() + 1;  // never 0, which marks an entry unseen
  const std::span<const VisualRegistry::Entry> shown = engine.Visuals().Shown();
  if (engine.Visuals().Generation() != generation_) {
    // Which shown visuals are creatures, found again only when the list is made again.
    generation_ = engine.Visuals().Generation();
    creatureEntries_.clear();
    for (std::size_t i = 0; i < shown.size(); ++i) {
      const std::string& model = shown[i].visual->model;
      if (model == "wolf" || KindNamed(model)) creatureEntries_.push_back(i);
    }
  }
  for (std::size_t index : creatureEntries_) {
    const VisualRegistry::Entry& e = shown[index];
    if (!e.visual->Enabled()) continue;
    const Vec3 at = e.object->Position();
    const float distance = glm::length(at - listener);
    if (distance > kCallsHeardMetres) continue;
    const Animator* animator = e.animator && !e.animator->IsDestroyed() && e.animator->Enabled() ? e.animator : nullptr;
    const std::string_view animatorClip = animator ? animator->CurrentClip() : std::string_view{};
    auto [it, fresh] = tracked_.try_emplace(e.object->Id());
    Tracked& t = it->second;
    if (fresh) {
      t.kind = KindNamed(e.visual->model);
      t.creature = art::FindCreature(e.visual->model);
      t.last = at;
      // The first call comes at a random point of the kind's wait, so a herd does not call as one.
      t.nextCall = t.kind ? t.kind->voice.callEvery * dice_.Range(0.1f, 1.0f) : 0.0f;
      t.animatorClip = std::string(animatorClip);
    }
    t.seenFrame = frame;
    if (t.creature < 0) continue;
    // Move its clip on as the renderer does: by ground covered, in the visual's scale.
    const art::Creature& creature = art::Creatures()[static_cast<std::size_t>(t.creature)];
    const float moved = glm::length(Vec2(at.x - t.last.x, at.z - t.last.z));
    t.last = at;
    if (seconds > 0.0f) t.speed = glm::mix(t.speed, moved / seconds, std::min(1.0f, seconds * 10.0f));
    const float scale = std::max(e.visual->size.y / std::max(creature.nominal.y, 1e-3f), 1e-3f);
    t.player.Advance(art::ChooseClip(animatorClip, t.speed, creature.mesh.params), seconds, moved / scale, creature.clips);
    if (distance <= kStepsHeardMetres) {
      Steps(t, at, FootingAt(ambience, at), moved);
    } else {
      t.clip = t.player.Current();
      t.phase = t.player.Request().toPhase;
    }
    Voice(t, at, animatorClip, seconds, distance);
  }
  std::erase_if(tracked_, [&](const auto& entry) { return entry.second.seenFrame != frame; });
}

}  // namespace fh
