/*
 * Edits a text field's UTF-8 string so that it holds only whole, displayable characters. SetText
 * and Type both pass their input through Clean, which filters it and cuts it to the room left,
 * while Backspace shortens the stored text directly. Each of them updates the text first and then
 * calls Changed, so handlers that read the field see the new value.
 */
#include "platform/InputField.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Utf8.h"

namespace fh {
namespace {

int CodePoints(std::string_view s) {
  int n = 0;
  // Continuation bytes (10xxxxxx) are skipped, so the two bytes of "é" count as one.
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

std::string InputField::Clean(std::string_view utf8, int room, bool& dropped) const {
  std::string out;
  dropped = false;
  int added = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t n = Utf8SequenceLength(utf8.substr(i));
    if (n == 0) {
      dropped = true;
      ++i;
      continue;
    }
    const auto b = static_cast<unsigned char>(utf8[i]);
    if (n == 1 && (b < 0x20 || b == 0x7F)) {
      // Control characters are tested before the room, so they use none of it.
      dropped = true;
    } else if (room >= 0 && added >= room) {
      break;
    } else {
      out.append(utf8.substr(i, n));
      ++added;
    }
    i += n;
  }
  return out;
}

int InputField::Length() const { return CodePoints(text_); }

void InputField::Changed() {
  FireAll(onValueChanged);
}

void InputField::SetText(std::string_view utf8) {
  bool dropped = false;
  std::string clean = Clean(utf8, characterLimit > 0 ? characterLimit : -1, dropped);
  if (dropped) Log("Text field '" + Object().Name() + "': dropped characters that cannot be shown");
  // Compared after cleaning, so a write that ends up as the same text fires nothing.
  if (clean == text_) return;
  text_ = std::move(clean);
  Changed();
}

bool InputField::Type(std::string_view utf8) {
  if (!IsInteractable()) return false;
  const int room = characterLimit > 0 ? characterLimit - Length() : -1;
  if (room == 0) return false;
  bool dropped = false;
  const std::string clean = Clean(utf8, room, dropped);
  if (dropped) Log("Text field '" + Object().Name() + "': dropped typed characters that cannot be shown");
  if (clean.empty()) return false;
  text_ += clean;
  Changed();
  return true;
}

bool InputField::Backspace() {
  if (!IsInteractable() || text_.empty()) return false;
  // Steps back to the last character's lead byte: in "aé" (61 C3 A9) end goes from 2 to 1, leaving
  // "a".
  std::size_t end = text_.size() - 1;
  while (end > 0 && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80) --end;
  text_.erase(end);
  Changed();
  return true;
}

}  // namespace fh
