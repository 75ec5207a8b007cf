/*
 * Makes clips by name without stalling a frame for a whole synthesis. With FH_NO_THREADS one job
 * at a time advances in slices; otherwise a worker goes through all the names, requested ones
 * first, sharing its state with Take under mutex_. Take answers nullopt until the clip is ready,
 * then moves it out.
 */
#include "desktop/ClipMaker.h"

#include <algorithm>
#include <chrono>

#include "audio/SoundSynth.h"

namespace fh {

#ifdef FH_NO_THREADS

namespace {
// Frames of a clip made between looks at the clock: a fraction of a millisecond on a page.
constexpr int kFramesBetweenLooks = 2048;
}  // namespace

ClipMaker::ClipMaker() = default;
ClipMaker::~ClipMaker() = default;

void ClipMaker::StepJob() {
  stepped_ = true;
  const auto start = std::chrono::steady_clock::now();
  bool made = false;
  do {
    made = job_->Step(kFramesBetweenLooks);
  } while (!made && std::chrono::steady_clock::now() - start < kPageSlice);
  if (!made) return;
  made_[jobName_] = job_->Take();
  job_.reset();
}

std::optional<std::vector<std::int16_t>> ClipMaker::Take(const std::string& name) {
  // One slice a frame: after a clip finishes in BeginFrame, stepped_ holds the next back until the
  // following frame. A name turned away here is not queued, so the caller must ask again.
  if (!job_ && !stepped_ && !made_.count(name)) {
    jobName_ = name;
    job_ = StartClip(name);
    StepJob();
  }
  if (auto it = made_.find(name); it != made_.end()) {
    std::vector<std::int16_t> samples = std::move(it->second);
    made_.erase(it);
    return samples;
  }
  return std::nullopt;
}

void ClipMaker::BeginFrame() {
  stepped_ = false;
  if (job_) StepJob();
}

#else

ClipMaker::ClipMaker() : all_(AllClipNames()), worker_([this] { Work(); }) {}

ClipMaker::~ClipMaker() {
  {
    // Set under the lock, or the worker could miss the wake between testing stop_ and sleeping.
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

void ClipMaker::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stop_ || !wanted_.empty() || next_ < all_.size(); });
    if (stop_) return;
    std::string name;
    if (!wanted_.empty()) {
      name = std::move(wanted_.front());
      wanted_.pop_front();
    } else {
      name = all_[next_++];
    }
    // A requested name turns up again in all_; begun_ skips it.
    if (!begun_.insert(name).second) continue;
    // Synthesis runs unlocked, so Take never waits for it.
    lock.unlock();
    std::vector<std::int16_t> samples = SynthesizeClip(name);
    lock.lock();
    made_.emplace(std::move(name), std::move(samples));
  }
}

std::optional<std::vector<std::int16_t>> ClipMaker::Take(const std::string& name) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (auto it = made_.find(name); it != made_.end()) {
    std::vector<std::int16_t> samples = std::move(it->second);
    made_.erase(it);
    return samples;
  }
  // begun_ outlives the handover: a second Take of a delivered name gets nullopt for good.
  if (!begun_.count(name) && std::find(wanted_.begin(), wanted_.end(), name) == wanted_.end()) {
    wanted_.push_back(name);
    wake_.notify_one();
  }
  return std::nullopt;
}

void ClipMaker::BeginFrame() {}

#endif

}  // namespace fh
