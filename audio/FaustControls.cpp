/*
 * Writes a value straight into the program's own float behind a label.
 */
#include "audio/FaustControls.h"

namespace fh {

bool FaustControls::Set(std::string_view label, float value) {
  const auto it = zones_.find(label);
  if (it == zones_.end()) return false;
  *it->second = value;
  return true;
}

}  // namespace fh
