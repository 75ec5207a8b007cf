#pragma once
// Makes every clip the game plays (audio/SoundSynth's AllClipNames) on a worker thread as the
// front end starts, so no frame pays for a clip's synthesis: a clip asked for before the worker
// reached it is made at once on the worker's next turn, and the asker is told to try again
// (a sound that starts a frame or two late rather than a frame that stalls). A page has no
// worker (FH_NO_THREADS): there one clip at a time is made (audio/ClipJob) in a slice of each
// frame (kPageSlice), from the frame it is first asked for until it is made, and the other askers
// are told to try again; a short clip is made whole in its slice, a long ambience bed (a hundred
// milliseconds and more of synthesis on a page) over a dozen frames, so no frame stalls for one.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "audio/ClipJob.h"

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
 public:
  // The page's time for making clips in one frame.
  static constexpr std::chrono::milliseconds kPageSlice{8};

 private:
  // Spends this frame's slice on the clip being made; a clip made is kept until taken.
  void StepJob();
  std::string jobName_;
  std::unique_ptr<ClipJob> job_;
  std::unordered_map<std::string, std::vector<std::int16_t>> made_;
  bool stepped_ = false;  // this frame's slice spent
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
