/*
 * Keeps one table of actions that supplies the default key and pad button, the label shown to the
 * player and the name used in the file. A set of bindings starts from that table, is changed
 * through the bind calls or by reading a file, and is written back as text that the reader parses.
 * Both ways of changing it keep a key or button from standing for two actions, and the reverse
 * lookups rely on that by returning the first match.
 */
#include "desktop/ControlBindings.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/Log.h"

namespace fh {
namespace {

// Rows stand in the order of ControlAction, since InfoOf and the clash check in Load use an
// action's value as its row number. A new action goes in at the same place in both. No key or
// button appears twice here, so the defaults are free of clashes.
constexpr std::array<ControlActionInfo, kControlActionCount> kActions{{
    {ControlAction::WalkForward, "Walk forward", "walk-forward", "", SDLK_w, SDL_CONTROLLER_BUTTON_DPAD_UP},
    {ControlAction::WalkBack, "Walk back", "walk-back", "", SDLK_s, SDL_CONTROLLER_BUTTON_DPAD_DOWN},
    {ControlAction::WalkLeft, "Walk left", "walk-left", "", SDLK_a, SDL_CONTROLLER_BUTTON_DPAD_LEFT},
    {ControlAction::WalkRight, "Walk right", "walk-right", "", SDLK_d, SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
    {ControlAction::Run, "Run", "run", "", SDLK_LSHIFT, SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
    {ControlAction::Bite, "Bite", "bite", "Space", SDLK_SPACE, SDL_CONTROLLER_BUTTON_A},
    {ControlAction::PickUp, "Pick up", "pick-up", "E", SDLK_e, SDL_CONTROLLER_BUTTON_X},
    {ControlAction::Skill, "Skill", "skill", "Q", SDLK_q, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
    {ControlAction::Pause, "Pause", "pause", "Escape", SDLK_ESCAPE, SDL_CONTROLLER_BUTTON_START},
    {ControlAction::CameraLeft, "Camera left", "camera-left", "", SDLK_z, kPadLeftTrigger},
    {ControlAction::CameraRight, "Camera right", "camera-right", "", SDLK_c, kPadRightTrigger},
    {ControlAction::CameraZoom, "Camera zoom", "camera-zoom", "V", SDLK_v, SDL_CONTROLLER_BUTTON_RIGHTSTICK},
    {ControlAction::Screenshot, "Screenshot", "screenshot", "F", SDLK_f, SDL_CONTROLLER_BUTTON_BACK},
    {ControlAction::FullScreen, "Full screen", "full-screen", "", SDLK_F11, kNoPadButton},
}};

// The result is a view into the caller's text and lives no longer than it. Dropping '\r' at the
// end lets a file with Windows line ends read the same.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

std::string KeyFileName(SDL_Keycode key) { return key == SDLK_UNKNOWN ? "none" : SDL_GetKeyName(key); }

std::optional<SDL_Keycode> KeyFromFileName(std::string_view name) {
  // "none" is told apart first because SDL answers SDLK_UNKNOWN for a name it does not know: an
  // action without a key is valid, a misspelt key gives nullopt.
  if (name == "none") return SDLK_UNKNOWN;
  const SDL_Keycode key = SDL_GetKeyFromName(std::string(name).c_str());
  if (key == SDLK_UNKNOWN) return std::nullopt;
  return key;
}

}  // namespace

// SDLK_UNKNOWN falls to the default case, so an action may be left without a key.
bool KeptForScreens(ControlAction action, SDL_Keycode key) {
  switch (key) {
    case SDLK_UP:
    case SDLK_DOWN:
    case SDLK_LEFT:
    case SDLK_RIGHT:
    case SDLK_TAB:
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_BACKSPACE: return true;
    case SDLK_ESCAPE: return action != ControlAction::Pause;
    default: return false;
  }
}

// Indexes the table unchecked: `action` must be a real action, not Count.
const ControlActionInfo& InfoOf(ControlAction action) { return kActions[static_cast<std::size_t>(action)]; }

std::string PadButtonLabel(PadButton b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return "A";
    case SDL_CONTROLLER_BUTTON_B: return "B";
    case SDL_CONTROLLER_BUTTON_X: return "X";
    case SDL_CONTROLLER_BUTTON_Y: return "Y";
    case SDL_CONTROLLER_BUTTON_BACK: return "Back";
    case SDL_CONTROLLER_BUTTON_GUIDE: return "Guide";
    case SDL_CONTROLLER_BUTTON_START: return "Start";
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return "L3";
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return "R3";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "LB";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "RB";
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return "D-pad up";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "D-pad down";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "D-pad left";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "D-pad right";
    case kPadLeftTrigger: return "LT";
    case kPadRightTrigger: return "RT";
    default: return b == kNoPadButton ? "-" : "Button " + std::to_string(b);
  }
}

std::string PadButtonFileName(PadButton b) {
  if (b == kPadLeftTrigger) return "lefttrigger";
  if (b == kPadRightTrigger) return "righttrigger";
  // The range is checked before the cast because the triggers and kNoPadButton lie outside SDL's
  // enum.
  if (b >= 0 && b < SDL_CONTROLLER_BUTTON_MAX)
    if (const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(b))) return name;
  return "none";
}

std::optional<PadButton> PadButtonFromFileName(std::string_view name) {
  if (name == "none") return kNoPadButton;
  if (name == "lefttrigger") return kPadLeftTrigger;
  if (name == "righttrigger") return kPadRightTrigger;
  const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(std::string(name).c_str());
  if (b == SDL_CONTROLLER_BUTTON_INVALID) return std::nullopt;
  return static_cast<PadButton>(b);
}

// Load starts from these defaults too, and falls back to them when a file is damaged.
ControlBindings::ControlBindings() {
  for (const ControlActionInfo& info : kActions) {
    keys_[Index(info.action)] = info.defaultKey;
    pads_[Index(info.action)] = info.defaultPad;
  }
}

std::optional<ControlAction> ControlBindings::ActionOfKey(SDL_Keycode key) const {
  // Unbound actions hold SDLK_UNKNOWN, so without this test an unknown key would set off the first
  // of them.
  if (key == SDLK_UNKNOWN) return std::nullopt;
  for (std::size_t i = 0; i < keys_.size(); ++i)
    if (keys_[i] == key) return static_cast<ControlAction>(i);
  return std::nullopt;
}

std::optional<ControlAction> ControlBindings::ActionOfPad(PadButton button) const {
  if (button == kNoPadButton) return std::nullopt;
  for (std::size_t i = 0; i < pads_.size(); ++i)
    if (pads_[i] == button) return static_cast<ControlAction>(i);
  return std::nullopt;
}

// Nothing changes on a refusal: giving Bite the E key under the defaults returns "E is already
// Pick up". Binding an action to the key it already has succeeds.
std::string ControlBindings::BindKey(ControlAction a, SDL_Keycode key) {
  if (KeptForScreens(a, key)) return std::string(SDL_GetKeyName(key)) + " moves through the screens: choose another key";
  if (auto other = ActionOfKey(key); other && *other != a)
    return std::string(SDL_GetKeyName(key)) + " is already " + std::string(InfoOf(*other).label);
  keys_[Index(a)] = key;
  return "";
}

// Unlike keys, no pad button is kept for the screens, so only another action's hold refuses one.
std::string ControlBindings::BindPad(ControlAction a, PadButton button) {
  if (auto other = ActionOfPad(button); other && *other != a)
    return PadButtonLabel(button) + " is already " + std::string(InfoOf(*other).label);
  pads_[Index(a)] = button;
  return "";
}

void ControlBindings::SetTurnSpeed(float speed) {
  turnSpeed_ = speed < kMinTurnSpeed ? kMinTurnSpeed : speed > kMaxTurnSpeed ? kMaxTurnSpeed : speed;
}

ControlBindings ControlBindings::Load(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return {};
  // Lines overwrite the defaults one at a time, so an action or setting the file leaves out keeps
  // its default unless another line takes its key or button.
  ControlBindings read;
  // Returns fresh defaults rather than `read`, so the good lines before a bad one are dropped as
  // well.
  auto damaged = [&](int line, const std::string& why) {
    Log("controls: " + file.filename().string() + " is damaged (line " + std::to_string(line) + ": " + why +
        "); the default controls are used");
    return ControlBindings{};
  };
  // Marks the actions a line has already set, which tells a real clash from one with a default.
  std::array<bool, kControlActionCount> fromFile{};
  std::string text;
  int lineNo = 0;
  while (std::getline(in, text)) {
    ++lineNo;
    const std::string_view line = Trim(text);
    if (line.empty() || line.front() == '#') continue;
    // Splits at the first '=', so the value may itself hold one, as in "run = =, a" for the equals
    // key.
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return damaged(lineNo, "no '='");
    const std::string_view name = Trim(line.substr(0, eq));
    const std::string_view value = Trim(line.substr(eq + 1));
    if (name == "turn-speed") {
      // The web page's libc++ has no floating-point from_chars; the game never sets a locale,
      // so strtof reads "1.25" as the file writes it.
      const std::string copy(value);
      char* end = nullptr;
      const float speed = copy.empty() ? 0.0f : std::strtof(copy.c_str(), &end);
      // `end` must reach the end of the text, so "1.5x" is refused, and the negated range test
      // also turns away NaN, which fails both comparisons.
      if (copy.empty() || end != copy.c_str() + copy.size() || !(speed >= kMinTurnSpeed && speed <= kMaxTurnSpeed))
        return damaged(lineNo, "turn speed out of range");
      read.turnSpeed_ = speed;
      continue;
    }
    if (name == "invert-vertical") {
      if (value != "0" && value != "1") return damaged(lineNo, "invert-vertical is not 0 or 1");
      read.invertVertical_ = value == "1";
      continue;
    }
    const ControlActionInfo* info = nullptr;
    for (const ControlActionInfo& i : kActions)
      if (i.fileName == name) info = &i;
    if (!info) return damaged(lineNo, "unknown action");
    const std::size_t comma = value.find(',');
    if (comma == std::string_view::npos) return damaged(lineNo, "no ','");
    const auto key = KeyFromFileName(Trim(value.substr(0, comma)));
    const auto pad = PadButtonFromFileName(Trim(value.substr(comma + 1)));
    if (!key) return damaged(lineNo, "unknown key");
    if (KeptForScreens(info->action, *key)) return damaged(lineNo, "a key that moves through the screens");
    if (!pad) return damaged(lineNo, "unknown pad button");
    // Two of the file's lines on one key or button are a clash; a default gives way.
    for (std::size_t i = 0; i < kActions.size(); ++i) {
      // A later line for the same action replaces the earlier one and is no clash.
      if (i == Index(info->action)) continue;
      const bool keyClash = *key != SDLK_UNKNOWN && read.keys_[i] == *key;
      const bool padClash = *pad != kNoPadButton && read.pads_[i] == *pad;
      if ((keyClash || padClash) && fromFile[i]) return damaged(lineNo, "two actions on one key or button");
      // With "bite = E, a" alone, Pick up loses its default E and keeps pad button X. A following
      // "pick-up = Space, x" completes the swap, while "pick-up = E, x" is a clash with Bite's
      // line.
      if (keyClash) read.keys_[i] = SDLK_UNKNOWN;
      if (padClash) read.pads_[i] = kNoPadButton;
    }
    fromFile[Index(info->action)] = true;
    read.keys_[Index(info->action)] = *key;
    read.pads_[Index(info->action)] = *pad;
  }
  return read;
}

// Writes a line for every action, with "none" for what is unbound, so reading it back does not
// depend on the defaults.
void ControlBindings::Save(const std::filesystem::path& file) const {
  std::ostringstream out;
  out << "# Fernhollow's controls: action = key, pad button\n";
  for (const ControlActionInfo& info : kActions)
    out << info.fileName << " = " << KeyFileName(Key(info.action)) << ", " << PadButtonFileName(Pad(info.action)) << '\n';
  out << "turn-speed = " << turnSpeed_ << '\n';
  out << "invert-vertical = " << (invertVertical_ ? 1 : 0) << '\n';
  std::ofstream f(file, std::ios::trunc);
  // A file that could not be opened fails this write too, so one test covers both.
  if (!(f << out.str())) Log("controls: cannot write " + file.string());
}

}  // namespace fh
