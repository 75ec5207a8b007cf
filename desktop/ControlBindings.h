#pragma once
// The player's controls: each action's key and pad button, the camera's turn speed and whether
// the vertical turn is inverted, kept in "controls.txt" beside "window.txt" (a file of the front
// end's own, not a store key).
//
//   action          key (default)   pad button (default)   reaches the game as
//   walk forward    W               d-pad up               the stick ("Vertical" +)
//   walk back       S               d-pad down             the stick ("Vertical" -)
//   walk left       A               d-pad left             the stick ("Horizontal" -)
//   walk right      D               d-pad right            the stick ("Horizontal" +)
//   run             Left Shift      left shoulder          walking keys push the stick fully
//   bite            Space           A                      key "Space"
//   pick up         E               X                      key "E" (the pick button's shortcut)
//   skill           Q               right shoulder         key "Q" (the skill button's shortcut)
//   pause           Escape          Start                  key "Escape" (pause and resume)
//   camera left     Z               left trigger           the axis "Camera X" -
//   camera right    C               right trigger          the axis "Camera X" +
//   camera zoom     V               right stick press      key "V" (the hunt's zoom steps out)
//   screenshot      F               Back                   key "F" (the developer capture)
//   full screen     F11             (none)                 the window
//
// The file, one line per action and one per setting (a '#' line is a comment):
//   bite = Space, a
//   turn-speed = 1.5
//   invert-vertical = 0
// Keys by SDL's key names, pad buttons by SDL's game controller names ("a", "leftshoulder",
// "lefttrigger"; "none"). A file that cannot be read as a whole (an unknown action, key or
// button, a number out of range, two actions on one key or button, a key kept for moving
// through the screens) gives the defaults and one log line; a missing file gives the defaults
// silently.
//
// The arrows, Tab, Enter, Backspace and Escape move through the screens (InputMapper) and are
// no action's but for Escape, pause's by default.
#include <SDL2/SDL.h>

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace fh {

enum class ControlAction {
  WalkForward,
  WalkBack,
  WalkLeft,
  WalkRight,
  Run,
  Bite,
  PickUp,
  Skill,
  Pause,
  CameraLeft,
  CameraRight,
  CameraZoom,
  Screenshot,
  FullScreen,
  Count
};
inline constexpr int kControlActionCount = static_cast<int>(ControlAction::Count);

// A pad button: SDL_GameControllerButton values, the two triggers after them, -1 for none.
using PadButton = int;
inline constexpr PadButton kNoPadButton = -1;
inline constexpr PadButton kPadLeftTrigger = SDL_CONTROLLER_BUTTON_MAX;
inline constexpr PadButton kPadRightTrigger = SDL_CONTROLLER_BUTTON_MAX + 1;

struct ControlActionInfo {
  ControlAction action;
  std::string_view label;     // as the controls page shows it ("Walk forward")
  std::string_view fileName;  // as the file names it ("walk-forward")
  std::string_view gameKey;   // the key name the game is fed ("" : an axis or the window)
  SDL_Keycode defaultKey;
  PadButton defaultPad;
};
const ControlActionInfo& InfoOf(ControlAction action);

// How the player's side names a pad button, for the controls page and the hints ("A", "LB").
std::string PadButtonLabel(PadButton button);
// How SDL names it in the file ("a", "lefttrigger"; "none"), and back (nullopt: unknown).
std::string PadButtonFileName(PadButton button);
std::optional<PadButton> PadButtonFromFileName(std::string_view name);

// Whether `key` moves through the screens (see above), so `action` cannot have it.
bool KeptForScreens(ControlAction action, SDL_Keycode key);

class ControlBindings {
 public:
  static constexpr float kDefaultTurnSpeed = 1.0f;
  static constexpr float kMinTurnSpeed = 0.5f;
  static constexpr float kMaxTurnSpeed = 3.0f;

  ControlBindings();  // the defaults

  // Reads `file`; a damaged one is logged and leaves the defaults.
  static ControlBindings Load(const std::filesystem::path& file);
  // Writes the whole file (logged when it cannot).
  void Save(const std::filesystem::path& file) const;

  SDL_Keycode Key(ControlAction a) const { return keys_[Index(a)]; }
  PadButton Pad(ControlAction a) const { return pads_[Index(a)]; }
  // The action a key or pad button stands for (nullopt: none).
  std::optional<ControlAction> ActionOfKey(SDL_Keycode key) const;
  std::optional<ControlAction> ActionOfPad(PadButton button) const;

  // Rebinds `a`; a key or button another action holds, or a key kept for the screens, is
  // refused and the message says why ("" when done).
  std::string BindKey(ControlAction a, SDL_Keycode key);
  std::string BindPad(ControlAction a, PadButton button);

  float TurnSpeed() const { return turnSpeed_; }
  void SetTurnSpeed(float speed);
  bool InvertVertical() const { return invertVertical_; }
  void SetInvertVertical(bool on) { invertVertical_ = on; }

  bool operator==(const ControlBindings&) const = default;

 private:
  static std::size_t Index(ControlAction a) { return static_cast<std::size_t>(a); }
  std::array<SDL_Keycode, kControlActionCount> keys_{};
  std::array<PadButton, kControlActionCount> pads_{};
  float turnSpeed_ = kDefaultTurnSpeed;
  bool invertVertical_ = false;
};

}  // namespace fh
