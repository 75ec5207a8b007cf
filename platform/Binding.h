#pragma once
// A configured call: a control's click, an animation event, an event trigger. It names a
// handler of a behaviour and the one argument to hand it (HandlerArg).
#include <string>
#include <type_traits>
#include <vector>

#include "platform/ClassInfo.h"
#include "platform/HandlerArg.h"

namespace fh {

class Behaviour;

struct Binding {
  Behaviour* target = nullptr;
  std::string handler;
  HandlerArg arg;

  // A binding to `handler`, a member function of C (or of a base of C) listed in C's Describe;
  // an unlisted one aborts with a report (see ClassInfo.h).
  template <class C, class F>
    requires std::is_member_function_pointer_v<F>
  static Binding To(C* target, F handler, HandlerArg arg = {}) {
    return {target, HandlerNameIn<C>(handler), std::move(arg)};
  }

  // Calls the handler; a binding without a target or to a destroyed behaviour is logged and
  // does nothing. Returns whether the handler ran.
  bool Fire() const;
  // "Class.Handler" or "Class.Handler ARG", as scripts and the inspector name a binding.
  std::string Describe() const;
};

// Fires each binding in order. The list is taken by value: a handler may hide, rebind or
// destroy the control whose list this was.
inline void FireAll(std::vector<Binding> bindings) {
  for (const Binding& b : bindings) b.Fire();
}

}  // namespace fh
