#pragma once
// JsonReader over nlohmann-json.
//
// - Text is read as UTF-8; every byte that does not belong to a valid UTF-8 sequence (a stray
//   continuation byte, a truncated sequence, an overlong form, a surrogate, a code point above
//   U+10FFFF) is replaced by U+FFFD before parsing, so such a document still reads.
// - A key given twice in one object: the last value wins, and the key counts once.
// - Member order is kept as sent, so the logged text form reads like the document.
// - Reading costs in proportion to the text's length, however many members an object has.
// - Nesting deeper than kMaxDepth reads as no document (and is logged), so a hostile document
//   cannot exhaust the stack when it is written out.
// - No exception leaves the reader: broken JSON, and running out of memory while parsing, read
//   as no document.
#include <string>
#include <string_view>

#include "platform/JsonReader.h"

namespace fh {

class NlohmannJsonReader : public JsonReader {
 public:
  static constexpr int kMaxDepth = 256;
  std::unique_ptr<JsonDocument> Parse(std::string_view bytes) const override;
};

// `bytes` as valid UTF-8, with U+FFFD for every byte that is not part of a valid sequence.
std::string ReplaceInvalidUtf8(std::string_view bytes);

}  // namespace fh
