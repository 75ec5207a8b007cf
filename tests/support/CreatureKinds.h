#pragma once
// The creatures the art tests and the window tests tell apart: the wolf, then every animal
// kind's row by its name, so a new kind is held to the same checks as the others.
#include <vector>

#include "kinds/AnimalKinds.h"

namespace fh::test {

inline std::vector<const char*> WolfAndAnimalKinds() {
  std::vector<const char*> names{"wolf"};
  // The rows' names are string literals, so their data ends in a NUL.
  for (const AnimalKind& k : kAnimalKinds) names.push_back(k.name.data());
  return names;
}

}  // namespace fh::test
