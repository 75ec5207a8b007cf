/*
 * Delivers each logged line to stderr and to a list of live captures, all under one mutex. A
 * capture joins the list when constructed and leaves it when destroyed, so the pointers Log walks
 * stay valid. Readers copy or search the stored lines under the same mutex, because another thread
 * may be appending.
 */
#include "platform/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace fh {
namespace {
std::mutex& LogMutex() {
  static std::mutex m;
  return m;
}
std::vector<LogCapture*>& Captures() {
  static std::vector<LogCapture*> c;
  return c;
}
bool g_toStderr = true;
}  // namespace

void Log(std::string_view line) {
  std::lock_guard lock(LogMutex());
  if (g_toStderr) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
  }
  for (LogCapture* c : Captures()) c->Append(line);
}

void SetLogToStderr(bool on) {
  std::lock_guard lock(LogMutex());
  g_toStderr = on;
}

LogCapture::LogCapture() {
  std::lock_guard lock(LogMutex());
  Captures().push_back(this);
}

LogCapture::~LogCapture() {
  std::lock_guard lock(LogMutex());
  auto& c = Captures();
  c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

std::vector<std::string> LogCapture::Lines() const {
  std::lock_guard lock(LogMutex());
  return lines_;
}

bool LogCapture::Contains(std::string_view substring) const {
  std::lock_guard lock(LogMutex());
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const std::string& l) { return l.find(substring) != std::string::npos; });
}

void LogCapture::Clear() {
  std::lock_guard lock(LogMutex());
  lines_.clear();
}

// Takes no lock: Log already holds the mutex, which is not recursive, so locking again here would
// deadlock.
void LogCapture::Append(std::string_view line) { lines_.emplace_back(line); }

}  // namespace fh
