#pragma once
// The analytics service as a file: every progression event is appended to `path` (the game puts
// it beside the save file, as analytics.jsonl) as one JSON line
//   {"time":"2025-03-01T17:04:05.123Z","status":"start","text":"Start Level 3"}
// time in UTC with milliseconds, status "start", "complete" or "fail", text as sent (invalid
// UTF-8 in it written as U+FFFD). Each line is written through and flushed before
// ProgressionEvent returns, so a killed process loses no event already sent.
//
// Size: a line that would take the file past `maxBytes` first moves it to PATH.1 (replacing the
// one there) and starts a new file, so the events take at most about twice `maxBytes` on disk.
//
// A file that cannot be opened or written is logged once; the events are then dropped and the
// game goes on. So is anything but a regular file at `path` (a named pipe there would hang the
// game at the open).
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string_view>

#include "platform/Analytics.h"

namespace fh {

class JsonlAnalytics : public AnalyticsService {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;

  static constexpr std::uintmax_t kMaxBytes = 1024 * 1024;

  // The file is created (with its folder) when missing and never truncated. `clock` gives each
  // event's time (the system clock unless a test sets one).
  explicit JsonlAnalytics(std::filesystem::path path, Clock clock = nullptr, std::uintmax_t maxBytes = kMaxBytes);
  ~JsonlAnalytics() override;
  JsonlAnalytics(const JsonlAnalytics&) = delete;
  JsonlAnalytics& operator=(const JsonlAnalytics&) = delete;

  void Initialize() override {}
  void ProgressionEvent(ProgressionStatus status, std::string_view text) override;

  static constexpr std::string_view kFileName = "analytics.jsonl";

 private:
  void Fail(std::string_view what);
  void Rotate();
  // The file as a regular one, appended to (emptied first when `fresh`); nullptr, logged, when
  // it cannot be.
  std::FILE* OpenForAppending(const std::filesystem::path& path, bool fresh);

  std::filesystem::path path_;
  Clock clock_;
  std::uintmax_t maxBytes_;
  std::uintmax_t size_ = 0;  // bytes in the file
  std::FILE* file_ = nullptr;
  bool failed_ = false;
};

// "2025-03-01T17:04:05.123Z"
std::string FormatUtcTime(std::chrono::system_clock::time_point t);

}  // namespace fh
