#pragma once
// Makes every clip the game plays (audio/SoundSynth's AllClipNames) on a worker thread as the
// front end starts, so no frame pays for a clip's synthesis: a clip asked for before the worker
// reached it is made at once on the worker's next turn, and the asker is told to try again
// (a sound that starts a frame or two late rather than a frame that stalls). A page has no
// worker (FH_NO_THREADS): there a clip is made where it is asked for, one a frame, and the
// frame's later askers are told to try again, so a hunt's first frame that starts a dozen
// sounds pays for one clip's synthesis (tens of milliseconds), not for all of them.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace fh {

class ClipMaker {
 public:
  ClipMaker();
  ~ClipMaker();
  ClipMaker(const ClipMaker&) = delete;
  ClipMaker& operator=(const ClipMaker&) = delete;

  // The clip's samples (interleaved stereo 16-bit) once made, handed over once; empty until then.
  std::optional<std::vector<std::int16_t>> Take(const std::string& name);
  // A new frame of the front end: the page's maker may make its next clip.
  void BeginFrame();

 private:
#ifdef FH_NO_THREADS
  bool madeThisFrame_ = false;
#else
  void Work();
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::string> wanted_;  // asked for before their turn: made next
  std::vector<std::string> all_;    // every clip, in the order made
  std::size_t next_ = 0;
  std::unordered_map<std::string, std::vector<std::int16_t>> made_;  // made, not yet taken
  std::unordered_set<std::string> begun_;  // made or being made: never made twice
  bool stop_ = false;
  std::thread worker_;
#endif
};

}  // namespace fh
