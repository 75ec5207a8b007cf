#include "platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace fh {
namespace {

// Why a path that is not a regular file is refused.
std::string NotRegular(mode_t mode) {
  const char* kind = S_ISDIR(mode)                    ? "a directory"
                     : S_ISFIFO(mode)                 ? "a named pipe"
                     : S_ISCHR(mode) || S_ISBLK(mode) ? "a device"
                     : S_ISSOCK(mode)                 ? "a socket"
                                                      : "not a plain file";
  return std::string("it is ") + kind + ", not a regular file";
}

std::string SizeText(std::uintmax_t bytes) {
  constexpr double kKilobyte = 1024.0, kMegabyte = 1024.0 * 1024.0;
  const double size = static_cast<double>(bytes);
  char text[32];
  if (bytes < 1024) std::snprintf(text, sizeof text, "%ju bytes", bytes);
  else if (size < kMegabyte) std::snprintf(text, sizeof text, "%.0f KB", size / kKilobyte);
  else std::snprintf(text, sizeof text, "%.1f MB", size / kMegabyte);
  return text;
}

}  // namespace

int OpenRegularFile(const std::filesystem::path& path, int flags, std::string& reason, bool* missing) {
  if (missing) *missing = false;
  // Looked at before the open, which a device may answer with side effects, and again on the
  // descriptor, since the path may change in between. O_NONBLOCK keeps the open of a pipe with
  // no other end from waiting for one.
  struct stat before {};
  if (stat(path.c_str(), &before) == 0 && !S_ISREG(before.st_mode)) {
    reason = NotRegular(before.st_mode);
    return -1;
  }
  const int fd = open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
  if (fd < 0) {
    const int cause = errno;
    if (missing) *missing = cause == ENOENT;
    reason = std::strerror(cause);
    return -1;
  }
  struct stat opened {};
  if (fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
    reason = NotRegular(opened.st_mode);
    close(fd);
    return -1;
  }
  const int status = fcntl(fd, F_GETFL);
  if (status != -1) fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
  return fd;
}

std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, std::uintmax_t maxBytes,
                                           std::string& reason, bool* missing) {
  const int fd = OpenRegularFile(path, O_RDONLY, reason, missing);
  if (fd < 0) return std::nullopt;
  auto refuse = [&](std::string why) -> std::optional<std::string> {
    reason = std::move(why);
    close(fd);
    return std::nullopt;
  };
  auto tooLarge = [&](std::uintmax_t bytes) {
    return refuse("it is " + SizeText(bytes) + ", more than the " + SizeText(maxBytes) + " such a file may be");
  };
  struct stat info {};
  if (fstat(fd, &info) == 0 && static_cast<std::uintmax_t>(info.st_size) > maxBytes)
    return tooLarge(static_cast<std::uintmax_t>(info.st_size));
  std::string text;
  text.reserve(static_cast<std::size_t>(std::min<std::uintmax_t>(static_cast<std::uintmax_t>(info.st_size), maxBytes)));
  // One byte past the limit is asked for, so a file that grew since fstat is still caught.
  char buffer[1 << 16];
  for (;;) {
    const std::uintmax_t room = maxBytes + 1 - text.size();
    const ssize_t n = read(fd, buffer, static_cast<std::size_t>(std::min<std::uintmax_t>(sizeof buffer, room)));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0)
      return refuse("a read error after " + std::to_string(text.size()) + " bytes: " + std::strerror(errno));
    if (n == 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
    if (text.size() > maxBytes) return tooLarge(text.size());
  }
  close(fd);
  return text;
}

bool WriteRegularFile(const std::filesystem::path& path, std::string_view bytes, std::string& reason) {
  const int fd = OpenRegularFile(path, O_WRONLY | O_CREAT | O_TRUNC, reason);
  if (fd < 0) return false;
  auto fail = [&](std::string why) {
    reason = std::move(why);
    unlink(path.c_str());
    return false;
  };
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const std::string why = n < 0 ? std::strerror(errno) : "nothing written";
      close(fd);
      return fail(why + " after " + std::to_string(written) + " of " + std::to_string(bytes.size()) + " bytes");
    }
    written += static_cast<std::size_t>(n);
  }
  struct stat info {};
  if (fstat(fd, &info) != 0 || static_cast<std::uintmax_t>(info.st_size) != bytes.size()) {
    close(fd);
    return fail("the file holds " + std::to_string(info.st_size) + " of the " + std::to_string(bytes.size()) +
                " bytes written");
  }
  // A file system that writes back late (a network folder, a full quota) may report it here.
  if (close(fd) != 0) return fail(std::strerror(errno));
  return true;
}

}  // namespace fh
