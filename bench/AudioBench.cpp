// The front end's per-frame audio update (desktop/Audio::Update) with 64 positional sources
// playing and moving, the listener at the main camera, in a ground's ambience (its beds, calls
// and a river) with a dozen creatures walking near the listener: what the frame thread pays for
// sound. The argument is how many trees stand around them (a hunt's forest has 160), which the
// sounds are heard through. The offline device
// stands in for the output device: the update makes the same calls on both, and mixing runs on
// neither's frame thread.
//
// BM_SynthesizeAll makes every clip the game plays (audio/SoundSynth's AllClipNames) on one
// core, as the front end's worker does at start.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "audio/ClipNames.h"
#include "audio/Score.h"
#include "audio/SoundSynth.h"
#include "desktop/Audio.h"
#include "kinds/Biomes.h"
#include "platform/Ambience.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/MeshVisual.h"
#include "platform/ProgressStore.h"
#include "platform/SoundSource.h"

namespace fh {
namespace {

void BM_AudioUpdate(benchmark::State& state) {
  std::unique_ptr<Audio> audio = Audio::Offline();
  if (!audio) {
    state.SkipWithError("OpenAL has no loopback device");
    return;
  }
  ProgressStore store;
  Engine e(store, 1);
  e.AddScene("Bench", [](Engine&) {});
  e.StartScene(0);
  e.CreateObject("Main Camera")->AddComponent<Camera>(60.0f, 0.3f, 1000.0f, true);
  auto* ambience = e.CreateObject("World")->AddComponent<Ambience>(static_cast<int>(BiomeId::Forest));
  ambience->streams.push_back({{10.0f, 0.0f, -50.0f}, {10.0f, 0.0f, 50.0f}, 5.0f});
  std::vector<GameObject*> movers;
  for (int i = 0; i < 12; ++i) {
    GameObject* o = e.CreateObject("Creature" + std::to_string(i));
    o->SetPosition({static_cast<float>(i % 4) * 4.0f - 6.0f, 0.0f, static_cast<float>(i / 4) * 4.0f + 3.0f});
    o->AddComponent<MeshVisual>(Shape::Model, Vec3{0.7f, 1.5f, 1.6f}, Color{}, i % 3 ? "deer" : "wolf");
    movers.push_back(o);
  }
  for (int i = 0; i < 64; ++i) {
    GameObject* o = e.CreateObject("Animal" + std::to_string(i));
    o->SetPosition({static_cast<float>(i % 8) * 5.0f - 20.0f, 0.0f, static_cast<float>(i / 8) * 5.0f});
    auto* s = o->AddComponent<SoundSource>(clips::River(i % 2), true);
    s->positional = true;
    s->Play();
    movers.push_back(o);
  }
  // Pines 10 m tall, as the hunt's forest stands them (models centred half their height up), on a
  // jittered grid over the 200 m square around the listener.
  const int trees = static_cast<int>(state.range(0));
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(std::max(trees, 1)))));
  for (int i = 0; i < trees; ++i) {
    GameObject* tree = e.CreateObject("Tree" + std::to_string(i));
    const float cell = 200.0f / static_cast<float>(side);
    const float jitter = static_cast<float>((i * 7919) % 100) / 100.0f;
    tree->SetPosition({(static_cast<float>(i % side) + jitter) * cell - 100.0f, 5.0f,
                       (static_cast<float>(i / side) + 1.0f - jitter) * cell - 100.0f});
    tree->AddComponent<MeshVisual>(Shape::Model, Vec3{4.5f, 10.0f, 4.5f}, Color{}, "pine@forest");
  }
  // The clips are made once, at their first play; a few seconds in, every bed and call has begun.
  std::vector<std::int16_t> mix;
  for (int frame = 0; frame < 240; ++frame) {
    for (GameObject* o : movers) o->SetPosition(o->Position() + Vec3{0.02f, 0.0f, 0.0f});
    e.Step(1.0f / 60.0f);
    audio->Update(e);
    audio->Render(kSynthRate / 60, mix);
  }
  // The engine's own frame stays out of the measure: the update reads the last frame's times.
  for (auto _ : state) {
    for (GameObject* o : movers) o->SetPosition(o->Position() + Vec3{0.02f, 0.0f, 0.0f});
    audio->Update(e);
  }
  audio->Render(64, mix);
  benchmark::DoNotOptimize(mix.data());
  state.counters["sources"] = 64;
}
BENCHMARK(BM_AudioUpdate)->Arg(0)->Arg(160)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_SynthesizeAll(benchmark::State& state) {
  const std::vector<std::string> names = AllClipNames();
  std::size_t samples = 0;
  for (auto _ : state) {
    samples = 0;
    for (const std::string& name : names) {
      std::vector<std::int16_t> clip = SynthesizeClip(name);
      samples += clip.size() / 2;
      benchmark::DoNotOptimize(clip.data());
    }
  }
  state.counters["clips"] = static_cast<double>(names.size());
  state.counters["seconds_of_sound"] = static_cast<double>(samples) / kSynthRate;
}
BENCHMARK(BM_SynthesizeAll)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace fh

namespace fh {
namespace {

// The score's render cost: one chunk as the stream asks for it (ScoreStream::kChunkFrames, what
// the page renders in a frame), in each mood (the argument: MusicMood), from a score already
// well into its music.
void BM_ScoreChunk(benchmark::State& state) {
  Score score(7);
  score.SetMood(static_cast<MusicMood>(state.range(0)));
  std::vector<float> out;
  score.Render(20 * kSynthRate, out);  // past the first bars, the room filled
  constexpr int kChunk = 1024;
  for (auto _ : state) {
    out.clear();
    score.Render(kChunk, out);
    benchmark::DoNotOptimize(out.data());
  }
  // Seconds of music made per second of one core (100: a hundredth of a core to play it).
  state.counters["x_realtime"] =
      benchmark::Counter(static_cast<double>(kChunk) / kSynthRate, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ScoreChunk)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fh
