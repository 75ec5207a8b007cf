#include "desktop/RenderScale.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>

#include "platform/Log.h"
#include "platform/RegularFile.h"

namespace fh {

RenderScale::RenderScale(float budgetMs, float fixed, float start)
    : budgetMs_(budgetMs > 0.0f ? budgetMs : 1000.0f / 30.0f),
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
  if (median > budgetMs_ * 1.05f) {
    // The pass costs about its pixel count: the share that would fit, but at most 0.2 at once,
    // so one stall does not blur the picture.
    const float fit = scale_ * std::sqrt(budgetMs_ / median);
    scale_ = std::max({kMinScale, fit, scale_ - 0.2f});
  } else if (median < budgetMs_ * 0.7f) {
    scale_ = std::min(kMaxScale, scale_ + 0.05f);
  }
}

float RenderScale::ShareForPass(float budgetMs, float fullPassMs) {
  if (!(fullPassMs > 0.0f) || !(budgetMs > 0.0f)) return kMaxScale;
  return std::clamp(std::sqrt(kPassShareOfBudget * budgetMs / fullPassMs), kMinScale, kMaxScale);
}

void RenderScale::StartFromPass(float fullPassMs) {
  if (fixed_) return;
  scale_ = ShareForPass(budgetMs_, fullPassMs);
  count_ = 0;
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
