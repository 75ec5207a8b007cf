#include "platform/Sequence.h"

#include <cstdlib>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace fh {

void Sequence::promise_type::unhandled_exception() {
  // Game code does not throw; an exception escaping a sequence is a programming error.
  Log("A timed sequence threw an exception; stopping");
  std::abort();
}

void Wait::await_suspend(Sequence::Handle h) const {
  auto& p = h.promise();
  p.kind = Sequence::promise_type::WaitKind::Until;
  p.until = (p.engine ? p.engine->GameTime() : 0.0) + (seconds > 0.0f ? seconds : 0.0f);
  p.predicate = nullptr;
}

}  // namespace fh
