#pragma once
// The debug log: plain lines, one per call, in the order written. Lines go to stderr (unless
// switched off) and to every live LogCapture, so tests and the script runner can read them.
// Thread-safe: the cloud check's worker thread may log.
#include <string>
#include <string_view>
#include <vector>

namespace fh {

void Log(std::string_view line);

// Whether Log also writes to stderr. On by default; the headless tools may switch it off.
void SetLogToStderr(bool on);

// Collects every line logged while it lives. Captures nest; each sees all lines.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> Lines() const;
  bool Contains(std::string_view substring) const;
  void Clear();

 private:
  friend void Log(std::string_view line);
  void Append(std::string_view line);
  std::vector<std::string> lines_;
};

}  // namespace fh
