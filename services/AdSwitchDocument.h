#pragma once
// What one fetched ad-switch document says, and the decision it makes. Reading is kept apart
// from the behaviour (JsonParsing) so that it can run off the frame thread: it touches nothing
// but its arguments, and costs in proportion to the body's size.
//
//   AdSwitchReading r = ReadAdSwitchDocument(reader, body, app.identifier);
//   if (r.parsed) ShowAds = AdsOnFor(r, app.version);
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace fh {

class JsonReader;

struct AdSwitchReading {
  // The body held a document (a JSON object or array).
  bool parsed = false;
  // The document's text form for the log: whole up to kLoggedDocumentBytes, else cut at a
  // character boundary with a note of the bytes left out. "" when nothing parsed.
  std::string text;
  // The document's member (or element) count.
  int count = 0;
  // This application's member as text; nothing when it is absent or the document is an array.
  std::optional<std::string> value;
};

// A hostile or mistaken server can send megabytes; the log keeps this much of its text.
inline constexpr std::size_t kLoggedDocumentBytes = 4096;

// Parses `body` with `reader` and looks up `identifier`. Safe to call on any thread while
// `reader` lives, as long as the reader itself is.
AdSwitchReading ReadAdSwitchDocument(const JsonReader& reader, std::string_view body, std::string_view identifier);

// Whether a parsed document turns ads on for the running `version`: its member is present and
// names another version (compared exactly). Absent, or this very version: off.
bool AdsOnFor(const AdSwitchReading& reading, std::string_view version);

}  // namespace fh
