#include "desktop/ClipMaker.h"

#include <algorithm>

#include "audio/SoundSynth.h"

namespace fh {

#ifdef FH_NO_THREADS

ClipMaker::ClipMaker() = default;
ClipMaker::~ClipMaker() = default;

std::optional<std::vector<std::int16_t>> ClipMaker::Take(const std::string& name) {
  if (madeThisFrame_) return std::nullopt;
  madeThisFrame_ = true;
  return SynthesizeClip(name);
}

void ClipMaker::BeginFrame() { madeThisFrame_ = false; }

#else

ClipMaker::ClipMaker() : all_(AllClipNames()), worker_([this] { Work(); }) {}

ClipMaker::~ClipMaker() {
  {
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
    if (!begun_.insert(name).second) continue;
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
  if (!begun_.count(name) && std::find(wanted_.begin(), wanted_.end(), name) == wanted_.end()) {
    wanted_.push_back(name);
    wake_.notify_one();
  }
  return std::nullopt;
}

void ClipMaker::BeginFrame() {}

#endif

}  // namespace fh
