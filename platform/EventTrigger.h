#pragma once
// Forwards the pointer events of its UI element to calls configured in the scene: each entry
// names an event and the bindings to fire when it happens. The UI event system treats it as a
// pointer handler (see UiEventSystem.h).
#include <vector>

#include "platform/Binding.h"
#include "platform/Component.h"
#include "platform/PointerEvents.h"

namespace fh {

enum class EventTriggerType { PointerDown, Drag, PointerUp };

class EventTrigger : public Component, public PointerHandler {
  FH_COMPONENT(EventTrigger)
 public:
  struct Entry {
    EventTriggerType eventId = EventTriggerType::PointerDown;
    std::vector<Binding> callbacks;
  };
  std::vector<Entry> triggers;

  EventTrigger& Add(EventTriggerType type, Binding binding) {
    triggers.push_back({type, {std::move(binding)}});
    return *this;
  }

  void PointerDown(const PointerEvent&) override { Fire(EventTriggerType::PointerDown); }
  void PointerDrag(const PointerEvent&) override { Fire(EventTriggerType::Drag); }
  void PointerUp(const PointerEvent&) override { Fire(EventTriggerType::PointerUp); }

 private:
  void Fire(EventTriggerType type) const {
    if (!Enabled() || IsDestroyed()) return;
    // A callback may destroy this component or change its entries: collect first.
    std::vector<Binding> due;
    for (const Entry& e : triggers)
      if (e.eventId == type) due.insert(due.end(), e.callbacks.begin(), e.callbacks.end());
    FireAll(std::move(due));
  }
};

}  // namespace fh
