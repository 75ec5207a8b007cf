#include "desktop/RenderScale.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>

#include "platform/Log.h"
#include "platform/RegularFile.h"

namespace fh {

RenderScale::RenderScale(float budgetMs, float fixed, float start)
    : budgetMs_(budgetMs > 0.0f ? budgetMs : 1000.0f / 60.0f),
      fixed_(fixed > 0.0f),
      scale_(fixed > 0.0f       ? std::clamp(fixed, 0.25f, kMaxScale)
             : start >= kMinScale ? std::min(start, kMaxScale)
                                  : kMinScale) {}

void RenderScale::Frame(float ms) {
  if (fixed_ || !(ms >= 0.0f)) return;
  recent_[static_cast<std::size_t>(count_++)] = ms;
  if (count_ < kWindow) return;
  count_ = 0;
  std::array<float, kWindow> sorted = recent_;
  std::nth_element(sorted.begin(), sorted.begin() + kWindow / 2, sorted.end());
  const float median = sorted[kWindow / 2];

  // The window after a change judges it.
  const Change judged = judging_;
  judging_ = Change::None;
  if (judged == Change::Drop && median > from_.ms * kPaidShare) {
    // The drop bought nothing: what costs is not the pass's pixels (the stretch over the window
    // costs about what a small drop saves), or the machine is busy elsewhere. Back where it
    // was; the next drop from there goes twice as deep, and after a deepest one that bought
    // nothing no drop is tried again.
    const float depth = from_.scale - scale_;
    scale_ = from_.scale;
    if (depth >= kDeepestDrop - 1e-4f) holding_ = true;
    depth_ = std::min(kDeepestDrop, 2.0f * depth);
    return;
  }
  if (judged == Change::Climb) {
    if (median > budgetMs_) {
      // Over the budget a step up: back down, and wait twice as long before the next try.
      scale_ = from_.scale;
      climbWait_ = std::min(kLongestClimbWait, 2 * climbWait_);
      windowsSince_ = 0;
      return;
    }
    climbWait_ = 1;
  }

  if (median > budgetMs_ * 1.05f) {
    windowsSince_ = 0;
    if (holding_) return;
    // The pass costs about its pixel count: the share that would fit, at least as deep as a drop
    // that bought nothing taught, but at most kDeepestDrop at once, so one stall does not blur
    // the picture.
    const float fit = scale_ * std::sqrt(budgetMs_ / median);
    const float to = std::max({kMinScale, std::min(fit, scale_ - depth_), scale_ - kDeepestDrop});
    if (to >= scale_) return;
    from_ = {scale_, median};
    judging_ = Change::Drop;
    scale_ = to;
    climbWait_ = 1;  // what the tries up from the old scale taught holds no more
  } else if (scale_ < kMaxScale && ++windowsSince_ >= climbWait_) {
    // Not over the budget: a step up, kept if the next window stays within it. How much a step
    // costs is not foretold (the UI, the game, the swap and the stretch do not grow with it), so
    // it is tried. Within a deepest drop of full size the step is to full size itself, which
    // has no stretch to pay for.
    windowsSince_ = 0;
    from_ = {scale_, median};
    judging_ = Change::Climb;
    scale_ = scale_ >= kMaxScale - kDeepestDrop - 1e-4f ? kMaxScale : std::min(kMaxScale, scale_ + kStep);
  }
}

void RenderScale::SetBudget(float budgetMs) {
  if (!(budgetMs > 0.0f) || budgetMs == budgetMs_) return;
  budgetMs_ = budgetMs;
  count_ = 0;
  judging_ = Change::None;
  holding_ = false;
  depth_ = 0.0f;
  climbWait_ = 1;
  windowsSince_ = 0;
}

float RenderScale::ShareForPass(float budgetMs, float fullPassMs) {
  if (!(fullPassMs > 0.0f) || !(budgetMs > 0.0f)) return kMaxScale;
  return std::clamp(std::sqrt(kPassShareOfBudget * budgetMs / fullPassMs), kMinScale, kMaxScale);
}

void RenderScale::StartFromPass(float fullPassMs) {
  if (fixed_) return;
  scale_ = ShareForPass(budgetMs_, fullPassMs);
  count_ = 0;
  judging_ = Change::None;
}

namespace {
// One number within the limits, and nothing else but blanks; nullopt otherwise.
std::optional<float> ReadScale(const std::string& text) {
  std::istringstream in(text);
  float scale = 0.0f;
  std::string rest;
  if (!(in >> scale) || in >> rest || !(scale >= RenderScale::kMinScale && scale <= RenderScale::kMaxScale))
    return std::nullopt;
  return scale;
}
}  // namespace

float RenderScale::Parse(const std::string& text) {
  if (const std::optional<float> scale = ReadScale(text)) return *scale;
  if (text.find_first_not_of(" \t\r\n") != std::string::npos)
    Log("window: the remembered 3D scale is unreadable; starting at full size");
  return kMaxScale;
}

float RenderScale::Load(const std::filesystem::path& file, bool* remembered) {
  if (remembered) *remembered = false;
  if (file.empty()) return kMaxScale;
  constexpr std::uintmax_t kMaxBytes = 4096;  // "0.65" and room to spare
  std::string error;
  bool missing = false;
  const std::optional<std::string> text = ReadRegularFile(file, kMaxBytes, error, &missing);
  if (!text) {
    if (!missing) Log("window: the remembered 3D scale in " + file.string() + " cannot be read (" + error + "); starting at full size");
    return kMaxScale;
  }
  if (remembered) *remembered = ReadScale(*text).has_value();
  return Parse(*text);
}

void RenderScale::Save(const std::filesystem::path& file, float scale) {
  if (file.empty()) return;
  std::ostringstream text;
  text << scale << '\n';
  if (std::string error; !WriteRegularFile(file, text.str(), error))
    Log("window: could not remember the 3D scale in " + file.string() + " (" + error + ")");
}

}  // namespace fh
