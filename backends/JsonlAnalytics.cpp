/*
 * Appends progression events to a file as JSON lines. The constructor opens the file and takes its
 * present size; ProgressionEvent builds a line, calls Rotate first when that line would pass the
 * limit, then writes and flushes. A null file_ means recording has stopped: later events return at
 * once and nothing reopens it.
 */
#include "backends/JsonlAnalytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>

#include "platform/Log.h"
#include "platform/RegularFile.h"

namespace fh {

std::string FormatUtcTime(std::chrono::system_clock::time_point t) {
  using namespace std::chrono;
  const auto ms = duration_cast<milliseconds>(t.time_since_epoch());
  const std::time_t seconds = static_cast<std::time_t>(duration_cast<std::chrono::seconds>(ms).count());
  long millis = static_cast<long>(ms.count() % 1000);
  std::time_t whole = seconds;
  // The remainder keeps the sign of the count: -1 ms gives second 0 and -1, corrected here to
  // second -1 and 999 ms, or 1969-12-31T23:59:59.999Z.
  if (millis < 0) {  // before 1970: floor the seconds
    millis += 1000;
    --whole;
  }
  std::tm utc{};
  gmtime_r(&whole, &utc);
  char buf[96];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03ldZ", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, millis);
  return buf;
}

JsonlAnalytics::JsonlAnalytics(std::filesystem::path path, Clock clock, std::uintmax_t maxBytes)
    : path_(std::move(path)),
      clock_(clock ? std::move(clock) : Clock([] { return std::chrono::system_clock::now(); })),
      maxBytes_(maxBytes) {
  std::error_code ec;
  if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);
  file_ = OpenForAppending(path_, /*fresh=*/false);
  // Lines from earlier runs count towards the limit; a size that cannot be read counts as 0.
  const std::uintmax_t size = std::filesystem::file_size(path_, ec);
  size_ = ec ? 0 : size;
}

std::FILE* JsonlAnalytics::OpenForAppending(const std::filesystem::path& path, bool fresh) {
  std::string reason;
  const int fd = OpenRegularFile(path, O_WRONLY | O_CREAT | O_APPEND | (fresh ? O_TRUNC : 0), reason);
  std::FILE* file = fd < 0 ? nullptr : fdopen(fd, "ab");
  // A failed fdopen leaves the descriptor open, so it is closed here, after errno is read because
  // close may change it.
  if (fd >= 0 && !file) {
    reason = std::strerror(errno);
    close(fd);
  }
  if (!file) Fail(reason);
  return file;
}

// Needs file_ open, and may leave it null when the new file cannot be opened, so the caller checks
// again before writing.
void JsonlAnalytics::Rotate() {
  std::fclose(file_);
  std::error_code ec;
  std::filesystem::rename(path_, path_.string() + ".1", ec);
  // Not moved: the file starts over in place rather than growing on.
  file_ = OpenForAppending(path_, /*fresh=*/static_cast<bool>(ec));
  size_ = 0;
}

JsonlAnalytics::~JsonlAnalytics() {
  if (file_) std::fclose(file_);
}

void JsonlAnalytics::ProgressionEvent(ProgressionStatus status, std::string_view text) {
  if (!file_) return;
  nlohmann::ordered_json line;
  line["time"] = FormatUtcTime(clock_());
  line["status"] = std::string(ToString(status));
  line["text"] = std::string(text);
  // With the default handler, dump throws on invalid UTF-8. Line breaks inside the text are
  // escaped, so an event stays on one line.
  const std::string out = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
  // An empty file is never rotated: a line longer than maxBytes_ is written whole into it.
  if (size_ > 0 && size_ + out.size() > maxBytes_) {
    Rotate();
    if (!file_) return;
  }
  size_ += out.size();
  if (std::fwrite(out.data(), 1, out.size(), file_) != out.size() || std::fflush(file_) != 0) {
    Fail(std::strerror(errno));
    std::fclose(file_);
    file_ = nullptr;
  }
}

void JsonlAnalytics::Fail(std::string_view what) {
  if (failed_) return;
  failed_ = true;
  Log("Analytics file " + path_.string() + " cannot be written (" + std::string(what) +
      "); progression events are not recorded");
}

}  // namespace fh
