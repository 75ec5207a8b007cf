#pragma once
// The save file's checkpoints, away from the frame thread: a thread of its own with its own
// connection to the file folds the WAL journal into the database when asked (Request), so a
// committing frame never pays for a checkpoint and the journal stays small.
//
// Passive checkpoints only: it never waits for, and never blocks, the frame's writer.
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
  explicit SqliteCheckpointer(const std::filesystem::path& path);
  // Stops the thread (a checkpoint under way finishes first) and closes its connection.
  ~SqliteCheckpointer();
  SqliteCheckpointer(const SqliteCheckpointer&) = delete;
  SqliteCheckpointer& operator=(const SqliteCheckpointer&) = delete;

  // Wakes the thread for one checkpoint; requests made before it starts count as one.
  void Request();
  // Checkpoints done so far (tests).
  int Done() const;

 private:
  void Run();

  sqlite3* db_ = nullptr;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  bool requested_ = false;
  bool stopping_ = false;
  int done_ = 0;
  std::thread thread_;
};

}  // namespace fh
