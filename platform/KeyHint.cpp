/*
 * Checks the hints' version on each tick and rebuilds the label from the template only when it
 * differs from the one last written.
 */
#include "platform/KeyHint.h"

#include "platform/ControlSettings.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Text.h"

namespace fh {

void KeyHint::Describe(ClassInfo<KeyHint>& c) { FH_FIELDS(c, KeyHint, Template, KeysOnly); }

void KeyHint::Tick() {
  const ControlSettings* controls = GetEngine().Services().Get<ControlSettings>();
  Text* text = Object().GetComponent<Text>();
  // Leaving here keeps `written_` as it was, so a Text attached later still gets filled.
  if (!controls || !text || controls->HintsVersion() == written_) return;
  written_ = controls->HintsVersion();
  std::string out;
  out.reserve(Template.size());
  if (KeysOnly && controls->LastInputWasTouch()) {
    if (!text->text.empty()) text->text.clear();
    return;
  }
  for (std::size_t i = 0; i < Template.size(); ++i) {
    // In "Bite {bite}", i = 5 and close = 10 give the four characters from 6; a brace never closed
    // is copied as plain text.
    const std::size_t close = Template[i] == '{' ? Template.find('}', i) : std::string::npos;
    if (close == std::string::npos) {
      out += Template[i];
      continue;
    }
    const std::string name = controls->HintFor(std::string_view(Template).substr(i + 1, close - i - 1));
    out += name.empty() ? "-" : name;
    i = close;
  }
  if (text->text != out) text->text = out;
}

}  // namespace fh
