#pragma once
// The 3D pass's share of the window's resolution, chosen against a frame budget: when the
// median frame of the last kWindow frames runs over the budget the scale drops (towards the
// share that would fit, if pixels were the whole cost), and when the next small step up would
// A drop whose next window is no cheaper is undone (a pass below full size is stretched over
// the window, which on a software renderer costs about what a small drop saves; a busy machine
// is not helped by fewer pixels either); the next drop from there goes deeper, and once the
// deepest step bought nothing the scale holds. Below full size, frames not over the budget try
// a step up (within a deepest drop of full size, full size itself), kept while the next window
// stays within the budget; a step that is not waits twice as long for the next try. The UI is
// never scaled.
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
  static constexpr float kStep = 0.05f;        // one step back up
  static constexpr int kLongestClimbWait = 64;  // windows between tries of a step up, at most
  static constexpr float kDeepestDrop = 0.2f;  // the most one decision drops
  // A drop pays when the next window's median is under this share of the one before it.
  static constexpr float kPaidShare = 0.97f;

  // `budgetMs`: the frame time to keep under (16.7 ms: 60 frames a second). `fixed` in (0, 1]
  // pins the scale; 0 chooses it, starting at `start` (clamped to the limits).
  explicit RenderScale(float budgetMs = 1000.0f / 60.0f, float fixed = 0.0f, float start = kMaxScale);

  float Scale() const { return scale_; }
  bool Fixed() const { return fixed_; }
  float BudgetMs() const { return budgetMs_; }
  // Chooses against `budgetMs` from now on (the player changed the quality); what the last
  // frames taught about the old budget is dropped. A figure that is not a positive number is
  // ignored.
  void SetBudget(float budgetMs);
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
  // The last change and where it came from, judged by the window after it.
  enum class Change { None, Drop, Climb };
  Change judging_ = Change::None;
  struct {
    float scale = kMaxScale;
    float ms = 0.0f;
  } from_;
  float depth_ = 0.0f;    // the least a drop goes (0 until a drop bought nothing)
  bool holding_ = false;  // the deepest drop bought nothing: no more drops
  int climbWait_ = 1;     // windows within the budget before a step up is tried
  int windowsSince_ = 0;  // of them so far
};

}  // namespace fh
