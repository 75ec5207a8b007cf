#include "platform/InputField.h"

#include "platform/GameObject.h"
#include "platform/Log.h"

namespace fh {
namespace {

// Length of the UTF-8 sequence starting at s[i] (0 when it is not a valid one).
std::size_t SequenceLength(std::string_view s, std::size_t i) {
  const auto b = static_cast<unsigned char>(s[i]);
  std::size_t n = 0;
  if (b < 0x80) n = 1;
  else if ((b & 0xE0) == 0xC0 && b >= 0xC2) n = 2;
  else if ((b & 0xF0) == 0xE0) n = 3;
  else if ((b & 0xF8) == 0xF0 && b <= 0xF4) n = 4;
  else return 0;
  if (i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
  // Overlong three-byte forms and UTF-16 surrogates are not characters.
  if (n == 3) {
    const auto b1 = static_cast<unsigned char>(s[i + 1]);
    if ((b == 0xE0 && b1 < 0xA0) || (b == 0xED && b1 >= 0xA0)) return 0;
  }
  if (n == 4) {
    const auto b1 = static_cast<unsigned char>(s[i + 1]);
    if ((b == 0xF0 && b1 < 0x90) || (b == 0xF4 && b1 >= 0x90)) return 0;
  }
  return n;
}

int CodePoints(std::string_view s) {
  int n = 0;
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
    const std::size_t n = SequenceLength(utf8, i);
    if (n == 0) {
      dropped = true;
      ++i;
      continue;
    }
    const auto b = static_cast<unsigned char>(utf8[i]);
    if (n == 1 && (b < 0x20 || b == 0x7F)) {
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
  std::size_t end = text_.size() - 1;
  while (end > 0 && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80) --end;
  text_.erase(end);
  Changed();
  return true;
}

}  // namespace fh
