#pragma once
// The score (audio/Score) played through one streaming OpenAL source of its own: the music is
// rendered a little ahead in chunks and queued, never made whole at start. Where it is rendered:
//   - on a worker thread of its own in a game window (the frame thread only queues what is
//     ready, at most a few small copies a frame);
//   - on the calling thread in Pump() on the loopback device, so an offline mix is the same for
//     the same run, and on the page, which has no threads: there one chunk per Pump, about
//     23 ms of music (BM_ScoreChunk measures one), and more only while fewer than kLowWater are
//     queued (the start, a slow frame).
// A mood reaches the score before the next chunk is rendered and is heard from the next bar
// line after it. Stop fades out over one mixing period before the source stops, so it does not
// click. Needs the OpenAL context current on the thread that calls it.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/MusicScore.h"

namespace fh {

class Score;

// Where the chunks are rendered (see above).
enum class ScoreRendering { Worker, InPump, OneChunkPerPump };

class ScoreStream {
 public:
  // A build without threads renders Worker as OneChunkPerPump.
  explicit ScoreStream(ScoreRendering rendering);
  ~ScoreStream();
  ScoreStream(const ScoreStream&) = delete;
  ScoreStream& operator=(const ScoreStream&) = delete;

  static constexpr int kChunkFrames = 1024;
  static constexpr int kQueued = 8;  // chunks in OpenAL's queue: about 186 ms ahead of the ear
  static constexpr int kLowWater = 3;  // the page renders past one chunk a frame below this

  // From the score's first bar, composed from `seed`.
  void Start(std::uint32_t seed, MusicMood mood);
  void Stop();
  bool Running() const { return state_ != State::Idle; }
  void SetMood(MusicMood mood) { mood_.store(static_cast<std::uint8_t>(mood)); }
  // The source's gain (the music bus's volume, ducked); applied at the next Pump.
  void SetGain(float gain) { gain_ = gain; }
  // Once a frame: hands OpenAL the chunks it has room for, restarts a source that ran dry.
  void Pump();

 private:
  enum class State { Idle, Playing, Stopping };
  void RenderChunk(std::vector<std::int16_t>& into);
  void Work();
  void Halt();
  void Queue(const std::vector<std::int16_t>& chunk);

  ScoreRendering rendering_;
  unsigned source_ = 0;
  std::vector<unsigned> buffers_;  // every OpenAL buffer of the stream
  std::vector<unsigned> free_;     // those not in the queue
  State state_ = State::Idle;
  float gain_ = 1.0f;
  float appliedGain_ = -1.0f;
  std::atomic<std::uint8_t> mood_{0};
  std::unique_ptr<Score> score_;
  std::vector<float> floats_;
  std::vector<std::int16_t> chunk_;

  // The worker's side: chunks rendered and waiting for room in the queue.
  std::thread worker_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::vector<std::int16_t>> ready_;
  bool quit_ = false;
};

}  // namespace fh
