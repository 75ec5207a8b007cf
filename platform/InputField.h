#pragma once
// A one-line text input field on a UI element. A tap on it (through the pointer path,
// UiEventSystem) focuses it; the front end and scripts deliver typed text to the focused field
// (UiEventSystem::TypeText / Backspace, or Type / Backspace here).
//
// Text is UTF-8. Typing keeps whole characters: a character limit counts code points, invalid
// bytes and control characters (below U+0020, and U+007F) are dropped with a log line, and
// Backspace removes the last code point. A paste longer than the limit keeps what fits.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Binding.h"
#include "platform/Color.h"
#include "platform/Component.h"

namespace fh {

class InputField : public Component {
  FH_COMPONENT(InputField)
 public:
  InputField() = default;
  explicit InputField(std::string placeholderText, int limit = 0)
      : placeholder(std::move(placeholderText)), characterLimit(limit) {}

  const std::string& GetText() const { return text_; }
  // Replaces the text (a script's or a behaviour's write); trimmed to the limit, cleaned like
  // typed text. Fires onValueChanged when the text changed.
  void SetText(std::string_view utf8);
  // Appends typed text; false when nothing could be added (not interactable, full, or only
  // dropped characters).
  bool Type(std::string_view utf8);
  // Removes the last character; false when the field is empty or not interactable.
  bool Backspace();
  // Code points in the text.
  int Length() const;

  bool IsFocused() const { return focused_; }
  bool IsInteractable() const { return interactable && Enabled(); }

  std::string placeholder;   // shown (dimmed) while the text is empty
  int characterLimit = 0;    // code points; 0 = no limit
  bool interactable = true;
  float fontSize = 28.0f;    // canvas units
  Color textColor{};
  Color placeholderColor = Color::Rgb(128, 128, 128);
  // Fired after each change of the text, with no argument (read GetText()).
  std::vector<Binding> onValueChanged;

 private:
  friend class UiEventSystem;
  void SetFocused(bool on) { focused_ = on; }
  std::string Clean(std::string_view utf8, int room, bool& dropped) const;
  void Changed();

  std::string text_;
  bool focused_ = false;
};

}  // namespace fh
