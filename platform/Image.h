#pragma once
// A coloured UI rectangle (optionally a named sprite the front end draws), which may be filled
// only in part: the fill fraction is always kept within 0..1.
#include <algorithm>
#include <string>

#include "platform/Color.h"
#include "platform/Component.h"

namespace fh {

enum class FillMethod { Horizontal, Vertical, Radial };

class Image : public Component {
  FH_COMPONENT(Image)
 public:
  Image() = default;
  explicit Image(Color c, std::string s = {}) : color(c), sprite(std::move(s)) {}

  float FillAmount() const { return fill_; }
  void SetFillAmount(float f) { fill_ = std::clamp(f != f ? 0.0f : f, 0.0f, 1.0f); }

  Color color{};
  std::string sprite;            // "" plain; "round", "circle", "arrow", "star", ... (front end)
  FillMethod fillMethod = FillMethod::Horizontal;
  bool raycastTarget = true;     // takes pointer events (covers what lies below it)

 private:
  float fill_ = 1.0f;
};

}  // namespace fh
