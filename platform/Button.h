#pragma once
// A clickable control. A click (from the pointer path, never called directly by game code)
// fires each binding in order when the button is interactable and its object shown.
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
  // Runs the click: false (and nothing fired) when not interactable or hidden.
  bool Click();
  bool pressed = false;  // a finger is down on it (drawn pressed)
};

}  // namespace fh
