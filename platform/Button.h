#pragma once
// A clickable control. A click (from the pointer path, never called directly by game code)
// fires each binding in order when the button is interactable and its object shown.
#include <string>
#include <vector>

#include "platform/Binding.h"
#include "platform/Color.h"
#include "platform/Component.h"

namespace fh {

class Button : public Component {
  FH_COMPONENT(Button)
 public:
  bool interactable = true;
  std::vector<Binding> onClick;
  Color pressedTint = Color::Rgb(200, 200, 200);
  Color disabledTint = Color::Rgb(128, 128, 128, 0.6f);

  bool IsInteractable() const { return interactable && Enabled(); }
  void SetInteractable(bool on) { interactable = on; }
  Button& Bind(Behaviour* target, std::string handler, HandlerArg arg = {}) {
    onClick.push_back({target, std::move(handler), std::move(arg)});
    return *this;
  }
  // The same, naming the handler by its member function (see Binding::To).
  template <class C, class F>
    requires std::is_member_function_pointer_v<F>
  Button& Bind(C* target, F handler, HandlerArg arg = {}) {
    onClick.push_back({target, HandlerNameIn<C>(handler), std::move(arg)});
    return *this;
  }
  // Runs the click: false (and nothing fired) when not interactable or hidden.
  bool Click();
  bool pressed = false;  // a finger is down on it (drawn pressed)
  // The key that stands for a tap on it, as Input names keys ("Escape", "E"; "": none). The
  // front end taps the first control with the key that is interactable, shown and reachable
  // (see UiEventSystem::ShortcutControl).
  std::string shortcut;
  // The window losing focus taps it, under the same conditions (a hunt's pause control).
  bool tapOnFocusLoss = false;
  // The key focus (arrows, Tab, a pad's d-pad) may rest on it. Off for controls a player
  // reaches by their own key or button instead (a hunt's HUD).
  bool keyFocus = true;
};

}  // namespace fh
