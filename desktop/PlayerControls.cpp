/*
 * Lets one action at a time take a new key or pad button, and turns the bindings into labels.
 * Rebind marks the waiting row; CaptureKey or CapturePad then offers the next press to the
 * bindings, where an empty message means success and a reason keeps the row waiting. Changes made
 * after loading end in Save, which moves the hints version even when there is no file to write.
 */
#include "desktop/PlayerControls.h"

namespace fh {

namespace {
std::string KeyLabel(SDL_Keycode key) { return key == SDLK_UNKNOWN ? "-" : SDL_GetKeyName(key); }
}  // namespace

PlayerControls::PlayerControls(std::filesystem::path file) : file_(std::move(file)) {
  if (!file_.empty()) bindings_ = ControlBindings::Load(file_);
}

void PlayerControls::Save() {
  ++hintsVersion_;
  if (!file_.empty()) bindings_.Save(file_);
}

void PlayerControls::SetBindings(const ControlBindings& bindings) {
  bindings_ = bindings;
  Save();
}

std::vector<ControlSettings::Row> PlayerControls::Rows() const {
  std::vector<Row> rows;
  rows.reserve(kControlActionCount);
  for (int i = 0; i < kControlActionCount; ++i) {
    const auto a = static_cast<ControlAction>(i);
    rows.push_back({std::string(InfoOf(a).label), KeyLabel(bindings_.Key(a)), PadButtonLabel(bindings_.Pad(a))});
  }
  return rows;
}

void PlayerControls::Rebind(int index) {
  // An index outside the action list leaves a wait already under way untouched.
  if (index < 0 || index >= kControlActionCount) return;
  rebinding_ = index;
  message_ = "Press a key or a pad button for " + std::string(InfoOf(static_cast<ControlAction>(index)).label) +
             " (Escape: keep it)";
}

bool PlayerControls::CaptureKey(SDL_Keycode key) {
  if (rebinding_ < 0) return false;
  const auto a = static_cast<ControlAction>(rebinding_);
  // While Pause waits, Escape goes on to BindKey as a candidate key instead of cancelling the
  // wait.
  if (key == SDLK_ESCAPE && a != ControlAction::Pause) {
    rebinding_ = -1;
    message_.clear();
    return true;
  }
  message_ = bindings_.BindKey(a, key);
  if (message_.empty()) {
    rebinding_ = -1;
    Save();
  }
  return true;
}

bool PlayerControls::CapturePad(PadButton button) {
  if (rebinding_ < 0) return false;
  message_ = bindings_.BindPad(static_cast<ControlAction>(rebinding_), button);
  if (message_.empty()) {
    rebinding_ = -1;
    Save();
  }
  return true;
}

void PlayerControls::RestoreDefaults() {
  bindings_ = ControlBindings{};
  rebinding_ = -1;
  message_ = "The default controls are back";
  Save();
}

void PlayerControls::SetTurnSpeed(float speed) {
  bindings_.SetTurnSpeed(speed);
  Save();
}

void PlayerControls::SetInvertVertical(bool on) {
  bindings_.SetInvertVertical(on);
  Save();
}

std::string PlayerControls::HintFor(std::string_view fileName) const {
  for (int i = 0; i < kControlActionCount; ++i) {
    const auto a = static_cast<ControlAction>(i);
    if (InfoOf(a).fileName != fileName) continue;
    // After pad input, an action without a pad button falls back to its key; an unbound key gives
    // an empty hint, not the "-" that Rows shows.
    if (LastInputWasPad() && bindings_.Pad(a) != kNoPadButton) return PadButtonLabel(bindings_.Pad(a));
    return bindings_.Key(a) == SDLK_UNKNOWN ? "" : KeyLabel(bindings_.Key(a));
  }
  return "";
}

}  // namespace fh
