#pragma once
// The save file's checkpoints, away from the frame thread: a thread of its own with its own
// connection to the file folds the WAL journal into the database when asked (Request), so a
// committing frame never pays for a checkpoint and the journal stays small.
//
// Passive checkpoints only, taking turns with the frame's commits (Gate); after one that folded
// in every page it also restarts the journal, so the sync that comes with a restart is paid here.
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

struct sqlite3;

namespace fh {

class SqliteCheckpointer {
 public:
  // Opens the second connection; a file it cannot open leaves it idle (the frame connection's
  // close still checkpoints at exit).
  SqliteCheckpointer(const std::filesystem::path& path, long long journalSizeLimit);
  // Stops the thread (a checkpoint under way finishes first) and closes its connection.
  ~SqliteCheckpointer();
  SqliteCheckpointer(const SqliteCheckpointer&) = delete;
  SqliteCheckpointer& operator=(const SqliteCheckpointer&) = delete;

  // Wakes the thread for one checkpoint; requests made before it starts count as one.
  void Request();
  // Checkpoints done so far (tests).
  int Done() const;
  // Held by each checkpoint while it runs; the frame's commits take it too, so the two never
  // meet inside SQLite (where a commit would wait out the checkpoint in sleeps).
  std::mutex& Gate() { return gate_; }

 private:
  void Run();
  void RestartJournal();

  sqlite3* db_ = nullptr;
  std::mutex gate_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  bool requested_ = false;
  bool stopping_ = false;
  int done_ = 0;
  std::thread thread_;
};

}  // namespace fh
