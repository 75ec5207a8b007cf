/*
 * Checks a configured binding's target before calling its handler, and describes the binding as
 * text.
 */
#include "platform/Binding.h"

#include "platform/Behaviour.h"
#include "platform/Log.h"

namespace fh {

bool Binding::Fire() const {
  if (!target || target->IsDestroyed()) {
    Log("A control is bound to '" + handler + "' of a behaviour that no longer exists; nothing happened");
    return false;
  }
  return target->Call(handler, arg);
}

std::string Binding::Describe() const {
  std::string s = (target ? std::string(target->ClassName()) : std::string("?")) + "." + handler;
  const std::string a = DescribeArg(arg);
  // Tests the type, not the text: an empty string argument still adds the space.
  if (!std::holds_alternative<std::monostate>(arg)) s += " " + a;
  return s;
}

}  // namespace fh
