/*
 * Plays the background sound of a biome through OpenAL: looping wind and insect beds around the
 * listener, single animal and leaf calls at random places, and two water loops on the nearest
 * stream. Update drives it all once per frame, starting the beds when the ambience object changes
 * and stopping everything when none is audible. Gusts runs before Calls because the current gust
 * sets how often and how loudly leaves stir. The volume is only stored for the loops and reaches
 * them through the gains set on the next Update.
 */
#include "desktop/AmbiencePlayer.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

#include "audio/ClipNames.h"
#include "desktop/AlSpace.h"
#include "desktop/ClipBuffers.h"
#include "desktop/SoundOcclusion.h"
#include "kinds/Biomes.h"
#include "platform/GameObject.h"

namespace fh {

namespace {
constexpr float kTau = 6.28318531f;
constexpr float kBedGain = 1.0f;
constexpr float kWaterGain = 0.8f;
constexpr float kWaterSpread = 6.0f;  // metres along the course each way

void PlayLoop(unsigned source, unsigned buffer, bool placed) {
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcei(source, AL_LOOPING, AL_TRUE);
  // A relative source at the origin stays at the listener's position wherever the listener goes. A
  // placed source gets its world position from Streams.
  alSourcei(source, AL_SOURCE_RELATIVE, placed ? AL_FALSE : AL_TRUE);
  if (!placed) {
    const ALfloat here[3] = {0.0f, 0.0f, 0.0f};
    alSourcefv(source, AL_POSITION, here);
  } else {
    // The stream's own fall-off (RiverLevel) sets its gain; OpenAL's is off for it.
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
  }
  alSourcePlay(source);
}
}  // namespace

float RiverLevel(float metres) {
  const float x = std::clamp(1.0f - metres / kRiverSilentMetres, 0.0f, 1.0f);
  // Squared, so the level drops fastest near the water: 1 at the bank, 0.25 at half of
  // kRiverSilentMetres, 0 from there on out.
  return x * x;
}

Vec3 NearestOnCourse(const Ambience::Stream& stream, Vec3 p) {
  const Vec3 d = stream.to - stream.from;
  const float len2 = glm::dot(d, d);
  // Clamping keeps the point between the two ends of the course; a course of no length gives its
  // start.
  const float t = len2 > 0.0f ? std::clamp(glm::dot(p - stream.from, d) / len2, 0.0f, 1.0f) : 0.0f;
  return stream.from + d * t;
}

// Both references are kept, and the destructor still uses the occlusion, so it must outlive this
// player. An OpenAL context must be current here, since the sources are made at once.
AmbiencePlayer::AmbiencePlayer(ClipBuffers& buffers, SoundOcclusion& occlusion)
    : buffers_(buffers), occlusion_(occlusion), calls_(10, occlusion) {
  alGenSources(3, beds_);
  alGenSources(2, water_);
  for (int i = 0; i < 2; ++i) waterSlots_[i] = occlusion_.Follow(water_[i]);
}

AmbiencePlayer::~AmbiencePlayer() {
  Stop();
  alDeleteSources(3, beds_);
  alDeleteSources(2, water_);
}

float AmbiencePlayer::NextWait(float perMinute) {
  // Exponential waits (calls at random, perMinute on average), never two on top of each other.
  return perMinute > 0.0f ? std::max(0.4f, -std::log(1.0f - dice_.Unit()) * 60.0f / perMinute) : 0.0f;
}

bool AmbiencePlayer::Start(const Ambience& ambience) {
  const BiomeId id = static_cast<BiomeId>(std::clamp(ambience.biome, 0, kBiomeCount - 1));
  const BiomeSound& sound = BiomeSoundOf(id);
  // Its beds, all made before any plays (one still being made: try again next frame).
  const unsigned wind0 = buffers_.Get(clips::Wind(sound.name, 0), false);
  const unsigned wind1 = buffers_.Get(clips::Wind(sound.name, 1), false);
  const unsigned insects = sound.insects > 0.0f ? buffers_.Get(clips::Insects(sound.name), false) : 1u;
  if (!wind0 || !wind1 || !insects) return false;
  // Stopped only once the new beds are ready, so the old ones play on until then. Stop also clears
  // sound_ and playingFor_, so both are set after it.
  Stop();
  sound_ = &sound;
  playingFor_ = ambience.Object().Id();
  // Seeded from the biome, so each start in the same biome repeats the same sequence of draws.
  dice_ = Dice(0xA3B1u + static_cast<std::uint64_t>(ambience.biome));
  gust_ = gustTarget_ = 0.0f;
  gustWait_ = 0.0f;
  PlayLoop(beds_[0], wind0, false);
  PlayLoop(beds_[1], wind1, false);
  if (sound_->insects > 0.0f) {
    PlayLoop(beds_[2], insects, false);
  }
  for (Timer* t : {&birds_, &crows_, &ravens_, &leaves_, &creaks_}) *t = {};
  birds_.perMinute = sound_->birdCalls;
  crows_.perMinute = sound_->crowCalls;
  ravens_.perMinute = sound_->ravenCalls;
  leaves_.perMinute = sound_->leafGusts;
  creaks_.perMinute = sound_->creaks;
  // Half the usual wait, so the first calls come sooner after a start.
  for (Timer* t : {&birds_, &crows_, &ravens_, &leaves_, &creaks_}) t->wait = NextWait(t->perMinute) * 0.5f;
  return true;
}

void AmbiencePlayer::Stop() {
  for (unsigned s : beds_) {
    alSourceStop(s);
    // OpenAL refuses a buffer change on a playing source, so the stop comes first; detaching also
    // frees the buffer from this source.
    alSourcei(s, AL_BUFFER, 0);
  }
  for (int i = 0; i < 2; ++i) {
    alSourceStop(water_[i]);
    alSourcei(water_[i], AL_BUFFER, 0);
    occlusion_.Stop(waterSlots_[i]);
  }
  waterPlaying_ = false;
  calls_.StopAll();
  sound_ = nullptr;
  playingFor_ = 0;
}

void AmbiencePlayer::Gusts(float seconds) {
  // A gust builds over a few seconds and dies away; between them the wind settles to its level.
  gustWait_ -= seconds;
  if (gustWait_ <= 0.0f) {
    gustTarget_ = dice_.Unit() < 0.45f ? dice_.Range(0.3f, 1.0f) * sound_->gusts : 0.0f;
    gustWait_ = dice_.Range(3.0f, 9.0f);
  }
  // Eases toward the target at half the gap per second; the cap keeps a frame longer than 2
  // seconds from overshooting.
  gust_ += (gustTarget_ - gust_) * std::min(1.0f, seconds * 0.5f);
  // The second bed carries the gusts: at wind 0.3 the pair goes from 0.3 and 0.12 in calm to 0.75
  // and 0.87 at gust 1. The cap applies before the volume, so a lower volume still quiets a capped
  // bed.
  alSourcef(beds_[0], AL_GAIN, std::min(1.0f, kBedGain * sound_->wind * (1.0f + 1.5f * gust_)) * volume_);
  alSourcef(beds_[1], AL_GAIN, std::min(1.0f, kBedGain * sound_->wind * (0.4f + 2.5f * gust_)) * volume_);
  if (sound_->insects > 0.0f) alSourcef(beds_[2], AL_GAIN, sound_->insects * volume_);
}

void AmbiencePlayer::SetVolume(float volume) {
  volume_ = volume;
  calls_.SetVolume(volume);
}

void AmbiencePlayer::Call(const char* what, Vec3 at, float gain, float reach) {
  const int v = 1 + dice_.Below(clips::kAmbientVariants);
  calls_.Play(buffers_.Get(clips::Ambient(what, v), true), at, gain, reach);
}

void AmbiencePlayer::Calls(Vec3 listener, float seconds) {
  // Somewhere around the listener, `near` to `far` metres off, `up` metres above the ground.
  auto around = [&](float near, float far, float up) {
    const float a = dice_.Range(0.0f, kTau), r = dice_.Range(near, far);
    return Vec3{listener.x + std::cos(a) * r, listener.y + up, listener.z + std::sin(a) * r};
  };
  // Counts a timer down and draws its next wait when it fires, at most once per frame. A speed
  // above 1 shortens the wait: at gust 1 leaves run at 2.3, so 10 seconds pass in about 4.3.
  auto due = [&](Timer& t, float speed = 1.0f) {
    if (t.perMinute <= 0.0f) return false;
    t.wait -= seconds * speed;
    if (t.wait > 0.0f) return false;
    t.wait = NextWait(t.perMinute);
    return true;
  };
  if (due(birds_)) {
    // Gathers the set bits so that each species present is drawn by index: a mask of binary 101
    // gives species 0 and 2, n = 2.
    int species[kBirdKinds], n = 0;
    for (int bit = 0; bit < kBirdKinds; ++bit)
      if (sound_->birds & (1u << bit)) species[n++] = bit;
    if (n > 0) {
      const int bit = species[dice_.Below(n)];
      const int v = 1 + dice_.Below(clips::kAmbientVariants);
      calls_.Play(buffers_.Get(clips::Bird(bit, v), true), around(8.0f, 35.0f, dice_.Range(3.0f, 10.0f)),
                  dice_.Range(0.5f, 0.9f), 6.0f);
    }
  }
  if (due(crows_)) Call("crow", around(30.0f, 60.0f, 12.0f), 0.9f, 10.0f);
  if (due(ravens_)) Call("raven", around(35.0f, 70.0f, 15.0f), 1.0f, 12.0f);
  // Leaves stir as a gust comes: more often the stronger it blows.
  if (due(leaves_, 0.3f + 2.0f * gust_)) Call("leaves", around(3.0f, 12.0f, 0.3f), 0.6f + 0.4f * gust_, 4.0f);
  if (due(creaks_)) Call("creak", around(6.0f, 20.0f, 2.0f), 0.7f, 5.0f);
}

void AmbiencePlayer::Streams(const Ambience& ambience, Vec3 listener) {
  float nearest = kRiverSilentMetres;
  const Ambience::Stream* stream = nullptr;
  Vec3 at{0.0f};
  for (const Ambience::Stream& s : ambience.streams) {
    const Vec3 p = NearestOnCourse(s, listener);
    // Measured from the bank, not the middle: 12 metres from the course with a half width of 4
    // counts as 8, and standing in the water counts as 0.
    const float d = std::max(0.0f, glm::length(p - listener) - s.halfWidth);
    if (d < nearest) {
      nearest = d;
      stream = &s;
      at = p;
    }
  }
  const float level = RiverLevel(nearest);
  if (level <= 0.0f || !stream) {
    if (waterPlaying_)
      for (int i = 0; i < 2; ++i) {
        alSourceStop(water_[i]);
        occlusion_.Stop(waterSlots_[i]);
      }
    waterPlaying_ = false;
    return;
  }
  const bool starting = !waterPlaying_;
  if (starting) {
    const unsigned a = buffers_.Get(clips::River(0), true), b = buffers_.Get(clips::River(1), true);
    // waterPlaying_ is still false here, so the next frame tries again.
    if (!a || !b) return;
    PlayLoop(water_[0], a, true);
    PlayLoop(water_[1], b, true);
    waterPlaying_ = true;
  }
  // The two loops a few metres up and down the course from its nearest point, so the water
  // spreads along the bank rather than sounding from one spot.
  const Vec3 course = stream->to - stream->from;
  const float length = glm::length(course);
  const Vec3 along = length > 0.0f ? course / length * kWaterSpread : Vec3{0.0f};
  // Clamped to the course: 18 metres along one of 20, the loops sit at 12 and 20.
  const Vec3 places[2] = {NearestOnCourse(*stream, at - along), NearestOnCourse(*stream, at + along)};
  for (int i = 0; i < 2; ++i) {
    ALfloat p[3];
    ToAl(places[i], p);
    alSourcefv(water_[i], AL_POSITION, p);
    alSourcef(water_[i], AL_GAIN, kWaterGain * level * volume_);
    // Occlusion is started once per run of the loops and then only moved, also when another stream
    // becomes the nearest.
    if (starting) occlusion_.Start(waterSlots_[i], places[i]);
    else occlusion_.Move(waterSlots_[i], places[i]);
  }
}

void AmbiencePlayer::Update(const Ambience* ambience, Vec3 listener, float seconds) {
  const bool audible = ambience && ambience->Enabled() && ambience->Object().ActiveInHierarchy();
  if (!audible) {
    if (sound_) Stop();
    return;
  }
  // Compared by object, so a new biome value on the same object takes effect only after a Stop.
  // While Start waits for its buffers, nothing below runs.
  if ((!sound_ || playingFor_ != ambience->Object().Id()) && !Start(*ambience)) return;
  Gusts(seconds);
  Calls(listener, seconds);
  Streams(*ambience, listener);
}

}  // namespace fh
