// A sound's filter through the trees, on OpenAL Soft's loopback device: a sound starts already
// judged, eases to a new judgement no faster than a full change in kEaseSeconds as it moves in
// and out of cover (so it never clicks), and drops its filter when it stops.
#include <gtest/gtest.h>

#include <AL/al.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "desktop/Audio.h"
#include "desktop/SoundOcclusion.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/MeshVisual.h"
#include "platform/ProgressStore.h"

namespace fh {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr Vec3 kEar{0.0f, 2.0f, 0.0f};
constexpr Vec3 kBehindThePine{0.0f, 1.0f, 20.0f}, kInTheOpen{20.0f, 1.0f, 0.0f};

TEST(SoundOcclusion, AFilterStartsJudgedAndEasesAsItsSoundMoves) {
  std::unique_ptr<Audio> audio = Audio::Offline();  // its context is current
  if (!audio) GTEST_SKIP() << "OpenAL has no loopback device";
  SoundOcclusion occlusion;
  if (!occlusion.Active()) GTEST_SKIP() << "OpenAL has no EFX";
  ProgressStore store;
  Engine e(store, 1);
  GameObject* pine = e.CreateObject("Pine");
  pine->SetPosition({0.0f, 5.0f, 10.0f});
  pine->AddComponent<MeshVisual>(Shape::Model, Vec3{4.5f, 10.0f, 4.5f}, Color{}, "pine@forest");

  // A looping hum on a source of its own.
  std::vector<std::int16_t> hum(kSynthRate / 10);
  for (std::size_t i = 0; i < hum.size(); ++i) hum[i] = static_cast<std::int16_t>((i % 100) * 300 - 15000);
  ALuint buffer = 0, source = 0;
  alGenBuffers(1, &buffer);
  alBufferData(buffer, AL_FORMAT_MONO16, hum.data(), static_cast<ALsizei>(hum.size() * 2), kSynthRate);
  alGenSources(1, &source);
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcei(source, AL_LOOPING, AL_TRUE);
  const int slot = occlusion.Follow(source);
  ASSERT_GE(slot, 0);

  occlusion.Update(e, kEar, kFrame);
  alSourcePlay(source);
  occlusion.Start(slot, kBehindThePine);
  const float behind = occlusion.ShadeOf(slot);
  EXPECT_GT(behind, 0.4f) << "a sound starting behind a pine is muffled from its first sample";

  // Out into the open, then back behind: each frame's change is bounded, and it arrives.
  auto follow = [&](Vec3 at, float until) {
    occlusion.Move(slot, at);
    float last = occlusion.ShadeOf(slot);
    int frames = 0;
    for (; frames < 60 && occlusion.ShadeOf(slot) != until; ++frames) {
      occlusion.Update(e, kEar, kFrame);
      const float now = occlusion.ShadeOf(slot);
      EXPECT_LE(std::abs(now - last), kFrame / SoundOcclusion::kEaseSeconds + 1e-5f) << "frame " << frames;
      last = now;
    }
    EXPECT_EQ(occlusion.ShadeOf(slot), until);
    return frames;
  };
  const int clearing = follow(kInTheOpen, 0.0f);
  EXPECT_GE(clearing, static_cast<int>(behind * SoundOcclusion::kEaseSeconds / kFrame)) << "eased, not switched";
  EXPECT_LE(clearing, SoundOcclusion::kRefreshFrames + static_cast<int>(SoundOcclusion::kEaseSeconds / kFrame) + 1);
  follow(kBehindThePine, behind);

  occlusion.Stop(slot);
  EXPECT_EQ(occlusion.ShadeOf(slot), 0.0f);
  alDeleteSources(1, &source);
  alDeleteBuffers(1, &buffer);
}

}  // namespace
}  // namespace fh
