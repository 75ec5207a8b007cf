#pragma once
// The scene inspector: the loaded objects as a tree of text lines, one per object, depth first:
//   PATH  [active|hidden]  tag=TAG  | Component ... | Component ...
// Components show what a script can check or name: a label's text, a fill fraction, a button's
// state and bindings, a text field's text, and each behaviour with its fields (references as
// object paths). Paths and bindings are written as script targets take them.
#include <ostream>

namespace fh {

class Engine;

void InspectScene(const Engine& engine, std::ostream& out);

}  // namespace fh
