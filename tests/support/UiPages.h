#pragma once
// Which elements of a built scene are controls, and the page each belongs to: what the layout
// tests compare with one another (two things on one page must not cover each other; a page over
// another is meant to).
#include <functional>
#include <map>
#include <vector>

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/EventTrigger.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/PointerEvents.h"
#include "platform/RectTransform.h"

namespace fh::test {

inline bool IsControl(const GameObject& o) {
  if (o.GetComponent<Button>() || o.GetComponent<InputField>()) return true;
  for (const auto& c : o.Components())
    if (dynamic_cast<const PointerHandler*>(c.get())) return true;
  return false;
}

// The page an element belongs to: its nearest ancestor that takes presses (a dialog's box, a
// screen's backdrop, a button for its caption); else the screen it stands on, a holder under the
// canvas that the scene shows in turn with others (hidden when built); else the canvas itself.
inline const GameObject* PageOf(const GameObject& element) {
  const GameObject* o = element.Parent();
  for (; o->Parent(); o = o->Parent()) {
    const Image* image = o->GetComponent<Image>();
    if ((image && image->raycastTarget) || IsControl(*o)) return o;
    if (!o->Parent()->Parent() && !o->ActiveSelf()) return o;
  }
  return o;
}

// Every control of the scene, hidden or shown, by page.
inline std::map<const GameObject*, std::vector<const GameObject*>> ControlsByPage(const Engine& engine) {
  std::map<const GameObject*, std::vector<const GameObject*>> pages;
  std::function<void(const GameObject&)> walk = [&](const GameObject& o) {
    if (o.Parent() && IsControl(o) && o.GetComponent<RectTransform>()) pages[PageOf(o)].push_back(&o);
    for (const GameObject* child : o.Children()) walk(*child);
  };
  for (const GameObject* root : engine.Roots()) walk(*root);
  return pages;
}

}  // namespace fh::test
