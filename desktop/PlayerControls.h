#pragma once
// The front end's side of the controls page and the hints (platform/ControlSettings): the
// player's bindings as the controls file keeps them, written back at every change, the row
// waiting for its new key or button, what the last rebinding said, and whether keys (and the
// mouse), a pad or a finger were the last thing used.
#include <filesystem>
#include <string>

#include "desktop/ControlBindings.h"
#include "platform/ControlSettings.h"

namespace fh {

class PlayerControls : public ControlSettings {
 public:
  // `file`: the controls file ("": the defaults, never written).
  explicit PlayerControls(std::filesystem::path file);

  const ControlBindings& Bindings() const { return bindings_; }
  void SetBindings(const ControlBindings& bindings);

  // A key or pad button pressed while a row waits for one: true when it was taken (bound,
  // refused or, for Escape, given up), so it does nothing else.
  bool CaptureKey(SDL_Keycode key);
  bool CapturePad(PadButton button);
  enum class InputFrom { Keys, Pad, Touch };
  void NoteInput(InputFrom from) {
    if (from != lastInput_) ++hintsVersion_;
    lastInput_ = from;
  }
  bool LastInputWasPad() const { return lastInput_ == InputFrom::Pad; }
  bool LastInputWasTouch() const override { return lastInput_ == InputFrom::Touch; }

  std::vector<Row> Rows() const override;
  void Rebind(int index) override;
  int Rebinding() const override { return rebinding_; }
  std::string Message() const override { return message_; }
  void RestoreDefaults() override;
  float TurnSpeed() const override { return bindings_.TurnSpeed(); }
  void SetTurnSpeed(float speed) override;
  bool InvertVertical() const override { return bindings_.InvertVertical(); }
  void SetInvertVertical(bool on) override;
  std::string HintFor(std::string_view fileName) const override;
  int HintsVersion() const override { return hintsVersion_; }

 private:
  void Save();  // also moves the hints on: every change of the bindings passes here

  std::filesystem::path file_;
  ControlBindings bindings_;
  int rebinding_ = -1;
  std::string message_;
  InputFrom lastInput_ = InputFrom::Keys;
  int hintsVersion_ = 0;
};

}  // namespace fh
