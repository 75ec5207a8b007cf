/*
 * Reduces a fetched body to a plain value that no longer needs the parsed document, then decides
 * from it by one string comparison.
 */
#include "services/AdSwitchDocument.h"

#include <memory>

#include "platform/JsonReader.h"

namespace fh {
namespace {

std::string ForLog(std::string text) {
  if (text.size() <= kLoggedDocumentBytes) return text;
  // Steps back over UTF-8 continuation bytes: if a three-byte character starts at byte 4095, the
  // cut moves from 4096 to 4095 and drops it whole.
  std::size_t cut = kLoggedDocumentBytes;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  const std::size_t rest = text.size() - cut;
  text.resize(cut);
  return text + "... (" + std::to_string(rest) + " more bytes)";
}

}  // namespace

AdSwitchReading ReadAdSwitchDocument(const JsonReader& reader, std::string_view body, std::string_view identifier) {
  AdSwitchReading reading;
  const std::unique_ptr<JsonDocument> document = reader.Parse(body);
  if (!document) return reading;
  reading.parsed = true;
  reading.text = ForLog(document->Text());
  reading.count = document->Count();
  reading.value = document->MemberText(identifier);
  return reading;
}

bool AdsOnFor(const AdSwitchReading& reading, std::string_view version) {
  // The comparison is textual: against a running "1.2", an entry "1.2" gives off, while "1.3" and
  // even "1.2.0" give on.
  return reading.value && *reading.value != version;
}

}  // namespace fh
