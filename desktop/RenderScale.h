#pragma once
// The 3D pass's share of the window's resolution, chosen against a frame budget: when the
// median frame of the last kWindow frames runs over the budget the scale drops (towards the
// share that would fit, if pixels were the whole cost), and when frames have room to spare it
// climbs back in small steps. The UI is never scaled.
//
// Frame times are wall-clock milliseconds between presented frames. A fixed scale (the option
// `--render-scale`) turns the choice off.
//
// The scale a run ends with is remembered beside the window's size (render-scale.txt), so the
// next launch starts where this machine settled instead of at full size: a software renderer
// otherwise spends its first seconds over budget, and its first frame at a new target size
// (compiling the driver's code for it) in the middle of play.
#include <array>
#include <filesystem>
#include <string>

namespace fh {

class RenderScale {
 public:
  static constexpr int kWindow = 20;        // frames per decision
  static constexpr float kMinScale = 0.5f;  // below this the picture is too soft to play
  static constexpr float kMaxScale = 1.0f;

  // `budgetMs`: the frame time to keep under (33 ms: 30 frames a second). `fixed` in (0, 1]
  // pins the scale; 0 chooses it, starting at `start` (clamped to the limits).
  explicit RenderScale(float budgetMs = 1000.0f / 30.0f, float fixed = 0.0f, float start = kMaxScale);

  float Scale() const { return scale_; }
  bool Fixed() const { return fixed_; }
  // One presented frame took `ms`.
  void Frame(float ms);

  // The 3D pass's share of the budget a first scale aims at: the rest is the UI's, the game's and
  // the swap's.
  static constexpr float kPassShareOfBudget = 0.75f;
  // The scale whose pass, costing about its pixel count, fits kPassShareOfBudget of `budgetMs`,
  // given what the pass took at full size (`fullPassMs`), within the limits; kMaxScale for a
  // figure that is not a positive number.
  static float ShareForPass(float budgetMs, float fullPassMs);
  // Starts at ShareForPass of this budget (a machine that has no remembered scale times a pass
  // while the boot splash shows, so its first hunt does not spend its first seconds finding the
  // level); a fixed scale stays.
  void StartFromPass(float fullPassMs);

  // The remembered scale in `text` ("0.65\n"); kMaxScale for an empty text, and for one that is
  // not a number within the limits (logged).
  static float Parse(const std::string& text);
  // Read from `file` (kMaxScale when there is none); `remembered`, when given, tells whether the
  // file held a usable scale. Save logs a file it cannot write.
  static float Load(const std::filesystem::path& file, bool* remembered = nullptr);
  static void Save(const std::filesystem::path& file, float scale);

 private:
  float budgetMs_;
  bool fixed_;
  float scale_;
  std::array<float, kWindow> recent_{};
  int count_ = 0;
};

}  // namespace fh
