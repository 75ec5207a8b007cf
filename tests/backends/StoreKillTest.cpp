// A process killed at any moment never moves a balance back and never leaves the save
// unreadable: a changed int goes out with the frame that wrote it, while the floats written every
// frame gather between commits.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>

#include "backends/SqliteStoreBackend.h"
#include "platform/ProgressStore.h"
#include "tests/support/TempDir.h"

namespace fh {
namespace {

// The child: frames of play at 60 a second of its clock. Every frame writes two floats, as a
// moving wolf does; every third frame raises the counter (a balance), and once a frame has ended
// with nothing left to commit the counter is reported. Never returns.
[[noreturn]] void RunFrames(const std::filesystem::path& path, int reportFd) {
  ProgressStore store(std::make_unique<SqliteStoreBackend>(path));
  double seconds = 0.0;
  for (std::int32_t counter = store.GetInt("Counter"), frame = 0;; ++frame) {
    seconds += 1.0 / 60;
    const bool raise = frame % 3 == 0;
    if (raise) store.SetInt("Counter", ++counter);
    store.SetFloat("Distance2", static_cast<float>(frame) * 0.5f);
    store.SetFloat("Distance5", static_cast<float>(frame) * 0.25f);
    store.SetFloat("CounterAt", static_cast<float>(counter));
    store.EndFrame(seconds);
    if (!store.HasUncommitted() && write(reportFd, &counter, sizeof counter) != sizeof counter) _exit(3);
  }
}

std::string IntegrityCheck(const std::filesystem::path& path) {
  sqlite3* db = nullptr;
  std::string verdict = "cannot open";
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
      verdict = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    else
      verdict = sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return verdict;
}

TEST(StoreKill, SigkillAtARandomMomentKeepsEveryReportedCommitAndAReadableFile) {
  test::TempDir dir;
  const auto path = dir / "save.db";
  std::mt19937 gen(std::random_device{}());
  std::uniform_int_distribution<int> killAfterMs(0, 40);
  std::int32_t lastReported = 0;

  for (int round = 0; round < 20; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      RunFrames(path, fds[1]);
    }
    close(fds[1]);

    // Read reports until the chosen moment, then kill wherever the child is: opening the file,
    // inside a transaction, or between frames.
    const auto killAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(killAfterMs(gen));
    std::int32_t value = 0;
    while (std::chrono::steady_clock::now() < killAt) {
      pollfd pfd{fds[0], POLLIN, 0};
      if (poll(&pfd, 1, 1) > 0 && read(fds[0], &value, sizeof value) == sizeof value) lastReported = value;
    }
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << " child ended on its own, status " << status;
    // Reports still in the pipe were committed before the kill too.
    while (read(fds[0], &value, sizeof value) == sizeof value) lastReported = value;
    close(fds[0]);

    // Killed before it made the file (a loaded machine can take that long to start the child):
    // nothing was committed, so nothing was reported either.
    if (!std::filesystem::exists(path)) {
      ASSERT_EQ(lastReported, 0) << "round " << round << " reported commits to a file that is not there";
      continue;
    }
    ASSERT_EQ(IntegrityCheck(path), "ok") << "round " << round;
    ProgressStore reopened(std::make_unique<SqliteStoreBackend>(path));
    const std::int32_t stored = reopened.GetInt("Counter");
    ASSERT_GE(stored, lastReported) << "round " << round;
    // At most the counter in flight is lost: its report may not have been written yet.
    ASSERT_LE(stored, lastReported + 1) << "round " << round;
    // The floats went out with the counter's commit: they are at least that frame's.
    EXPECT_EQ(reopened.GetFloat("CounterAt"), static_cast<float>(stored)) << "round " << round;
    lastReported = stored;
  }
  EXPECT_GT(lastReported, 0) << "no frame was ever committed";
  // No round found the file unreadable.
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
    EXPECT_EQ(entry.path().string().find(".broken-"), std::string::npos) << entry.path();
}

}  // namespace
}  // namespace fh
