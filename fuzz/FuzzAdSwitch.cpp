// The remote ad switch's reading and decision on any bytes a server could send: the real reader
// (NlohmannJsonReader) and the same calls JsonParsing makes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "backends/NlohmannJsonReader.h"
#include "platform/Log.h"
#include "services/AdSwitchDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (fh::SetLogToStderr(false), true);
  (void)quiet;
  static const fh::NlohmannJsonReader reader;
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  const fh::AdSwitchReading reading = fh::ReadAdSwitchDocument(reader, body, "com.fernhollow.game");
  const bool on = reading.parsed && fh::AdsOnFor(reading, "1.4");
  // What the decision promises: ads go on only for a present member naming another version, and
  // the logged text stays cut to its size (the note of the rest is short).
  if (on && (!reading.value || *reading.value == "1.4")) std::abort();
  if (reading.text.size() > fh::kLoggedDocumentBytes + 40) std::abort();
  if (!reading.parsed && (reading.count != 0 || reading.value || !reading.text.empty())) std::abort();
  return 0;
}
