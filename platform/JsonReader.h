#pragma once
// Reading a small JSON document (the remote ad switch's). Nothing here throws.
//
// A document is a JSON object or a JSON array at the top level; any other text (empty, a bare
// number or string, broken JSON, nesting deeper than the reader allows) reads as no document.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace fh {

class JsonDocument {
 public:
  virtual ~JsonDocument() = default;
  // Members of an object (each key once), elements of an array.
  virtual int Count() const = 0;
  // The value of the object's member `key` as text: a string as itself (unquoted, unescaped);
  // a number, true, false, null, object or array as its JSON text. Nothing when the member is
  // absent or the document is an array.
  virtual std::optional<std::string> MemberText(std::string_view key) const = 0;
  // The whole document as compact JSON text, for the log.
  virtual std::string Text() const = 0;
};

class JsonReader {
 public:
  virtual ~JsonReader() = default;
  // `bytes` is read as UTF-8: a byte that does not belong to a valid UTF-8 sequence reads as
  // U+FFFD. nullptr when the text holds no document.
  virtual std::unique_ptr<JsonDocument> Parse(std::string_view bytes) const = 0;
};

}  // namespace fh
