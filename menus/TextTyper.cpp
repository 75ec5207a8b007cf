#include "menus/TextTyper.h"

#include <cstddef>

#include "platform/SceneRefs.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SoundSource.h"
#include "platform/Text.h"
#include "progress/SceneIndices.h"

namespace fh {

namespace {
constexpr float kStartDelaySeconds = 0.001f;  // a following frame
constexpr float kOkDelaySeconds = 5.0f;

// Length in bytes of the UTF-8 sequence that starts with `lead` (1 for a stray byte).
std::size_t CodePointLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}
}  // namespace

void TextTyper::Describe(ClassInfo<TextTyper>& c) {
  FH_HANDLERS(c, TextTyper, StartTyping, OkBtnActive, MusicPlay);
  FH_FIELDS(c, TextTyper, letterPause, message, textComp, MusicBg, okbutton);
}

void TextTyper::Activated() { Invoke(&TextTyper::StartTyping, kStartDelaySeconds); }

// A typing still under way is replaced: the text typed so far becomes the new message.
void TextTyper::StartTyping() {
  textComp = Object().GetComponent<Text>();
  if (!textComp) {
    Log("TextTyper on '" + Object().Path() + "' has no text label; nothing typed");
    return;
  }
  message = textComp->GetText();
  textComp->SetText("");
  StopAllSequences();
  StartSequence(TypeText());
  if (GetEngine().ActiveSceneName() != kMenuSceneName) Invoke(&TextTyper::OkBtnActive, kOkDelaySeconds);
}

Sequence TextTyper::TypeText() {
  for (std::size_t i = 0; i < message.size();) {
    const std::size_t n = std::min(CodePointLength(static_cast<unsigned char>(message[i])), message.size() - i);
    textComp->text.append(message, i, n);  // in place: no new string per letter
    i += n;
    co_await Wait(letterPause);
  }
}

void TextTyper::OkBtnActive() { refs::SetActive(okbutton, true); }

void TextTyper::MusicPlay() {
  if (MusicBg) MusicBg->Play();
}

}  // namespace fh
