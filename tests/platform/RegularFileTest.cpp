// Only regular files are read or written, each read within its size limit, each write checked
// to its last byte.
#include "platform/RegularFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/FileSizeLimit.h"
#include "tests/support/NamedPipe.h"
#include "tests/support/TempDir.h"

namespace fh {
namespace {

using ::testing::HasSubstr;
using namespace std::chrono_literals;

TEST(RegularFile, ReadsARegularFileWithinItsLimitAndRefusesEverythingElseAtOnce) {
  test::TempDir dir;
  test::WriteFile(dir / "small.txt", "1280 720 0\n");
  // 5000 bytes is 904 over the 4096 that every case passes as its limit; the refusal gives both in
  // whole KB, as 5 and 4.
  test::WriteFile(dir / "large.txt", std::string(5000, 'x'));
  test::NamedPipe pipe(dir / "pipe");
  ASSERT_TRUE(pipe.Made());
  struct Case {
    const char* name;
    std::filesystem::path path;
    // Optional, so that a refusal stays distinct from an empty file's empty string.
    std::optional<std::string> read;  // nothing: refused
    std::string reason;
    // Only the absent file expects true: the other refusals concern a path that exists.
    bool missing = false;
  };
  const Case cases[] = {
      {"a regular file", dir / "small.txt", "1280 720 0\n", ""},
      {"a file over the limit", dir / "large.txt", std::nullopt, "it is 5 KB, more than the 4 KB such a file may be"},
      {"a file that is not there", dir / "absent.txt", std::nullopt, "No such file or directory", true},
      {"a folder", dir.Path(), std::nullopt, "it is a directory, not a regular file"},
      {"a named pipe", pipe.Path(), std::nullopt, "it is a named pipe, not a regular file"},
      {"a device that never ends", "/dev/zero", std::nullopt, "it is a device, not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string reason;
    bool missing = false;
    std::optional<std::string> read;
    // Opening a named pipe for reading can block until a writer comes, hence the time limit. It
    // must be checked by itself: `read` starts as nothing, so a read that never returned would
    // still match a refusal.
    EXPECT_TRUE(pipe.FinishesWithin(5s, [&] { read = ReadRegularFile(c.path, 4096, reason, &missing); }));
    EXPECT_EQ(read, c.read);
    if (!c.read) {
      EXPECT_THAT(reason, HasSubstr(c.reason));
    }
    EXPECT_EQ(missing, c.missing);
  }
}

TEST(RegularFile, AWriteThatDoesNotReachTheDiskWholeFailsAndLeavesNoPartFile) {
  test::TempDir dir;
  const auto file = dir / "Image1.png";
  const std::string bytes(200'000, 'p');
  std::string reason;
  ASSERT_TRUE(WriteRegularFile(file, bytes, reason)) << reason;
  EXPECT_EQ(test::ReadFile(file), bytes);
  {
    // Lives only to the end of this block, so the limit covers the second image and not the pipe
    // below.
    const test::FileSizeLimit full(20'000);  // a disk that fills up 20 KB in
    EXPECT_FALSE(WriteRegularFile(dir / "Image2.png", bytes, reason));
  }
  // The first 20000 bytes fit and the next write fails, so the reason must carry both the system's
  // error text and how far the write got.
  EXPECT_THAT(reason, HasSubstr("File too large after 20000 of 200000 bytes"));
  EXPECT_FALSE(std::filesystem::exists(dir / "Image2.png"));

  test::NamedPipe pipe(dir / "pipe");
  ASSERT_TRUE(pipe.Made());
  // Starts true, so the false expected below can only come from a write that returned.
  bool written = true;
  EXPECT_TRUE(pipe.FinishesWithin(5s, [&] { written = WriteRegularFile(pipe.Path(), bytes, reason); }));
  EXPECT_FALSE(written);
  EXPECT_THAT(reason, HasSubstr("it is a named pipe, not a regular file"));
}

}  // namespace
}  // namespace fh
