#include "backends/SqliteCheckpointer.h"

#include <sqlite3.h>

#include <string>

namespace fh {

SqliteCheckpointer::SqliteCheckpointer(const std::filesystem::path& path, long long journalSizeLimit) {
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
    sqlite3_close_v2(db_);
    db_ = nullptr;
    return;
  }
  // Closed while the frame connection is still open: that one's close does the last checkpoint.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // A connection learns that the file is in WAL mode when it first reads it; until then a
  // checkpoint does nothing. The journal it restarts is cut back as the frame connection's is.
  sqlite3_exec(db_, "PRAGMA journal_mode", nullptr, nullptr, nullptr);
  const std::string limit = "PRAGMA journal_size_limit = " + std::to_string(journalSizeLimit);
  sqlite3_exec(db_, limit.c_str(), nullptr, nullptr, nullptr);
  thread_ = std::thread([this] { Run(); });
}

SqliteCheckpointer::~SqliteCheckpointer() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
  sqlite3_close_v2(db_);
}

void SqliteCheckpointer::Request() {
  {
    const std::lock_guard lock(mutex_);
    requested_ = true;
  }
  wake_.notify_one();
}

int SqliteCheckpointer::Done() const {
  const std::lock_guard lock(mutex_);
  return done_;
}

void SqliteCheckpointer::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return requested_ || stopping_; });
    if (stopping_) return;
    requested_ = false;
    lock.unlock();
    // A busy or failed checkpoint is left for the next request: the frames go on regardless.
    {
      const std::lock_guard turn(gate_);
      int logFrames = 0;
      int backfilled = 0;
      const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &backfilled);
      // Once every page is back in the file, the next write starts the journal over, and that
      // write syncs the journal's new header: made here (a write that changes nothing), it
      // keeps that sync off the frame's commit.
      if (rc == SQLITE_OK && logFrames > 0 && backfilled == logFrames) RestartJournal();
    }
    lock.lock();
    ++done_;
  }
}

void SqliteCheckpointer::RestartJournal() {
  sqlite3_stmt* read = nullptr;
  int version = 0;
  if (sqlite3_prepare_v2(db_, "PRAGMA user_version", -1, &read, nullptr) == SQLITE_OK && sqlite3_step(read) == SQLITE_ROW)
    version = sqlite3_column_int(read, 0);
  sqlite3_finalize(read);
  // The same value written back: page 1 is rewritten as it was.
  const std::string write = "PRAGMA user_version = " + std::to_string(version);
  sqlite3_exec(db_, write.c_str(), nullptr, nullptr, nullptr);
}

}  // namespace fh
