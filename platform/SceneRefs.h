#pragma once
// How behaviours touch the scene objects their fields reference. A reference the scene left unset
// (nullptr), or an index past the end of a configured array, is skipped: the behaviour keeps
// working with the objects it has.
#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Text.h"

namespace fh::refs {

inline void SetActive(GameObject* object, bool active) {
  if (object) object->SetActive(active);
}
inline void SetLabel(Text* label, std::string_view text) {
  if (label) label->SetText(text);
}
// Entry i of a configured array of objects, or nullptr when there is none.
inline GameObject* At(const std::vector<GameObject*>& objects, int i) {
  return i >= 0 && static_cast<std::size_t>(i) < objects.size() ? objects[static_cast<std::size_t>(i)] : nullptr;
}
inline void HideAll(const std::vector<GameObject*>& objects) {
  for (GameObject* o : objects) SetActive(o, false);
}
// Whether any of the objects is shown (active in the scene): what a dialog waits behind.
inline bool AnyShown(const std::vector<GameObject*>& objects) {
  for (const GameObject* o : objects)
    if (o && o->ActiveInHierarchy()) return true;
  return false;
}

}  // namespace fh::refs
