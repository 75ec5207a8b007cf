#pragma once
// The player's controls as the front end keeps them (its bindings of keys and pad buttons to
// actions, the camera's turn speed, the inverted vertical turn), for the controls page and the
// on-screen hints. The front end sets itself in the engine's services; a run without one (the
// headless commands) has none, and the page and the hints show what they were built with.
#include <string>
#include <string_view>
#include <vector>

namespace fh {

class ControlSettings {
 public:
  struct Row {
    std::string action;  // "Bite"
    std::string key;     // "Space"
    std::string pad;     // "A" ("-": none)
  };
  virtual ~ControlSettings() = default;

  virtual std::vector<Row> Rows() const = 0;
  // The next key or pad button pressed becomes row `index`'s; one another action holds is
  // refused (Message says so). Escape gives up waiting.
  virtual void Rebind(int index) = 0;
  // The row waiting for its key or button (-1: none).
  virtual int Rebinding() const = 0;
  // What the last rebinding said ("X is already Pick up"; "": nothing to say).
  virtual std::string Message() const = 0;
  virtual void RestoreDefaults() = 0;
  // Multiplies every camera turn (stick, keys, drag).
  virtual float TurnSpeed() const = 0;
  virtual void SetTurnSpeed(float speed) = 0;
  virtual bool InvertVertical() const = 0;
  virtual void SetInvertVertical(bool on) = 0;
  // How a hint names what does the action `fileName` ("bite", "pause"): the bound key, or the
  // pad's button when a pad was used last ("" when nothing is bound to it).
  virtual std::string HintFor(std::string_view fileName) const = 0;
  // Whether a finger on a touch screen was the last input (a mouse counts as keys): a label
  // that only names a key then shows nothing.
  virtual bool LastInputWasTouch() const = 0;
  // Moves on each time a hint's answer may change (a binding, the defaults, the last input going
  // from keys to the pad or a finger and back), so a hint asks again only then.
  virtual int HintsVersion() const = 0;
};

}  // namespace fh
