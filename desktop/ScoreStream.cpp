/*
 * Streams generated music through one OpenAL source by refilling a small set of buffers in turn.
 * After Start, each Pump takes back the played buffers, fills them with chunks rendered by the
 * worker or in Pump itself, and sets the source playing if it is not. Stop only mutes; the next
 * Pump calls Halt, which joins the worker and empties the queue. While the worker runs, score_ is
 * its own to use, ready_ and quit_ are shared under mutex_, and OpenAL calls stay off its thread.
 */
#include "desktop/ScoreStream.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

#include "audio/Score.h"
#include "audio/SoundSynth.h"

namespace fh {

ScoreStream::ScoreStream(ScoreRendering rendering) : rendering_(rendering) {
#ifdef FH_NO_THREADS
  if (rendering_ == ScoreRendering::Worker) rendering_ = ScoreRendering::OneChunkPerPump;
#endif
  alGenSources(1, &source_);
  alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
  const ALfloat here[3] = {0.0f, 0.0f, 0.0f};
  alSourcefv(source_, AL_POSITION, here);
  buffers_.assign(kQueued, 0u);
  alGenBuffers(kQueued, buffers_.data());
  free_ = buffers_;
}

ScoreStream::~ScoreStream() {
  // The buffers can be deleted only once the source no longer holds them, and the worker must be
  // joined before its members go.
  Halt();
  alDeleteSources(1, &source_);
  alDeleteBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
}

void ScoreStream::Halt() {
  if (worker_.joinable()) {
    {
      // Setting quit_ under the lock keeps the worker from missing it between testing its
      // condition and falling asleep.
      std::lock_guard<std::mutex> lock(mutex_);
      quit_ = true;
    }
    wake_.notify_all();
    worker_.join();
  }
  // The worker is joined, so no lock is needed here. Left true, quit_ would make the next worker
  // return at once.
  quit_ = false;
  ready_.clear();
  alSourceStop(source_);
  alSourcei(source_, AL_BUFFER, 0);  // unqueues every buffer of a stopped source
  free_ = buffers_;
  state_ = State::Idle;
}

void ScoreStream::Start(std::uint32_t seed, MusicMood mood) {
  // An earlier worker may still be rendering from score_, and assigning to a joinable std::thread
  // ends the program, so both need the old run halted first.
  Halt();
  score_ = std::make_unique<Score>(seed);
  SetMood(mood);
  state_ = State::Playing;
  // A value no normal gain equals makes the next Pump send gain_, as Stop may have left the source
  // at 0.
  appliedGain_ = -1.0f;
  if (rendering_ == ScoreRendering::Worker) worker_ = std::thread(&ScoreStream::Work, this);
}

void ScoreStream::Stop() {
  if (state_ != State::Playing) return;
  // Silent from the next mix on (OpenAL Soft ramps a gain change over its mixing period); the
  // source stops at the next Pump.
  alSourcef(source_, AL_GAIN, 0.0f);
  appliedGain_ = 0.0f;
  state_ = State::Stopping;
}

void ScoreStream::RenderChunk(std::vector<std::int16_t>& into) {
  score_->SetMood(static_cast<MusicMood>(mood_.load()));
  floats_.clear();
  score_->Render(kChunkFrames, floats_);
  into.resize(floats_.size());
  // Clamping comes before scaling, so an overshoot of 1.5 becomes 32767 instead of wrapping round
  // in 16 bits.
  for (std::size_t i = 0; i < floats_.size(); ++i)
    into[i] = static_cast<std::int16_t>(std::lround(std::clamp(floats_[i], -1.0f, 1.0f) * 32767.0f));
}

void ScoreStream::Work() {
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      // Up to 8 chunks wait here on top of the 8 in OpenAL's queue, which bounds how far rendering
      // runs ahead of a mood change.
      wake_.wait(lock, [this] { return quit_ || ready_.size() < static_cast<std::size_t>(kQueued); });
      if (quit_) return;
    }
    std::vector<std::int16_t> chunk;
    // Rendered without the lock, so Pump never waits for a whole chunk to be made.
    RenderChunk(chunk);
    std::lock_guard<std::mutex> lock(mutex_);
    ready_.push_back(std::move(chunk));
  }
}

void ScoreStream::Queue(const std::vector<std::int16_t>& chunk) {
  // Callers check that free_ is not empty. alBufferData copies the samples, so the chunk may be
  // reused or dropped straight after.
  const ALuint buffer = free_.back();
  free_.pop_back();
  alBufferData(buffer, AL_FORMAT_STEREO16, chunk.data(), static_cast<ALsizei>(chunk.size() * sizeof(std::int16_t)),
               kSynthRate);
  alSourceQueueBuffers(source_, 1, &buffer);
}

void ScoreStream::Pump() {
  if (state_ == State::Idle) return;
  if (state_ == State::Stopping) {
    Halt();
    return;
  }
  if (gain_ != appliedGain_) {
    alSourcef(source_, AL_GAIN, gain_);
    appliedGain_ = gain_;
  }
  ALint processed = 0;
  alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
  // Played buffers must leave the queue before the source is restarted, since a stopped source
  // plays again from the head of its queue.
  for (; processed > 0; --processed) {
    ALuint buffer = 0;
    alSourceUnqueueBuffers(source_, 1, &buffer);
    free_.push_back(buffer);
  }
  if (rendering_ == ScoreRendering::Worker) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      for (; !free_.empty() && !ready_.empty(); ready_.pop_front()) Queue(ready_.front());
    }
    wake_.notify_one();
  } else {
    for (int made = 0; !free_.empty(); ++made) {
      // One chunk a frame keeps up at 60 frames a second; a slower frame (or the start) that
      // leaves little queued gets more, so the music never runs dry.
      const auto queued = static_cast<int>(buffers_.size() - free_.size());
      // From an empty queue this makes three chunks, until kLowWater is reached; with 6 queued it
      // makes one. InPump skips the test and fills every free buffer.
      if (rendering_ == ScoreRendering::OneChunkPerPump && made >= 1 && queued >= kLowWater) break;
      RenderChunk(chunk_);
      Queue(chunk_);
    }
  }
  ALint queued = 0, state = AL_STOPPED;
  alGetSourcei(source_, AL_BUFFERS_QUEUED, &queued);
  alGetSourcei(source_, AL_SOURCE_STATE, &state);
  // Ran dry (a stall), or not yet begun: play what is queued.
  if (queued > 0 && state != AL_PLAYING) alSourcePlay(source_);
}

}  // namespace fh
