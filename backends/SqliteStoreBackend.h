#pragma once
// The save file: the progress store kept in an SQLite 3 database.
//
// Layout: one table `progress(key TEXT PRIMARY KEY, type TEXT, value)`; `type` is "int", "float"
// or "string" and `value` holds an INTEGER, REAL (NULL for a NaN float) or TEXT. The database's
// application_id marks it as ours, so the sqlite3 client can read it and a foreign database is
// told apart from a save.
//
// Durability: WAL journal with synchronous=NORMAL. A commit is a single transaction; a process
// killed at any moment leaves the last commit readable (the OS still holds what was written). A
// power cut may lose the last few commits but never leaves the file unreadable.
//
// Frames never wait on the file: a commit never checkpoints (SqliteCheckpointer does that on a
// thread once the journal holds kCheckpointFrames pages, and on request), the journal is cut back
// to kJournalSizeLimit bytes when it restarts, and a commit that finds the file locked by another
// program fails at once (SQLITE_BUSY) and is retried by the store on a later frame.
//
// One process at a time: a Play or Edit backend holds an exclusive advisory lock (flock) on the
// database file itself for as long as it lives, so every path that reaches the file (a
// symlink, a hard link, a relative path) meets the same lock; the file is created empty to be
// locked when it is not there yet. A second game on the same save is refused (InUse(): nothing
// is read, nothing will be written; the log names the holder's process); the store tools
// (Edit) wait up to kEditLockWaitMs for it first. A lock that cannot be taken at all (a file
// system that refuses it, a file that cannot be opened) refuses the game the same way, since
// nothing then keeps another copy off the file.
//
// A file that cannot be read as our store (not a database, truncated, another program's
// database) is renamed to PATH.broken-YYYYMMDD-HHMMSS (a suffix keeps the name unique), logged,
// and replaced by a fresh store; its -wal/-shm/-journal files go along with it, all of them as
// they were: the file is judged on a connection that keeps its wal-index in memory and never
// checkpoints, so a foreign -wal is never folded into it. A file that fails only with the -wal
// beside it (another database's journal put there) keeps its place: the journal (and -shm) is
// renamed to PATH-wal.foreign-YYYYMMDD-HHMMSS, logged, and the save is read as its last
// checkpoint left it. An empty file is taken over as a new store. A path that is not a regular
// file (a folder), a file SQLite cannot open (locked by another program) or one that cannot be
// created is left alone: the session runs from memory and says so in the log and in Problem().
// A commit that fails is logged once per streak; Problem() says why in the player's words until
// a commit succeeds.
//
// The game opens the file for its lock before SQLite does and closes it after SQLite has:
// closing any descriptor of a file drops the process's POSIX locks on it, SQLite's among them.
// (A second backend on the same file in one process, as tests make, closes its descriptor when
// it is refused; only other processes could see the first one's SQLite locks go, and within one
// process SQLite coordinates its connections itself.)
// Every key and value goes through bound parameters of prepared statements.
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "platform/StoreBackend.h"

struct sqlite3;
struct sqlite3_stmt;

namespace fh {

class SqliteCheckpointer;

enum class SaveAccess {
  Play,     // the game: takes the lock or is refused; never waits in a frame
  Edit,     // the store tools that write: wait briefly for the lock and for SQLite's locks
  Inspect,  // the store tools that read: reads an existing store of ours and nothing else; never
            // creates, moves aside, locks or writes anything (Commit fails)
};

class SqliteStoreBackend final : public StoreBackend {
 public:
  static constexpr int kCheckpointFrames = 64;           // WAL pages that call for a checkpoint
  static constexpr long long kJournalSizeLimit = 512 * 1024;
  static constexpr int kEditLockWaitMs = 3000;

  explicit SqliteStoreBackend(std::filesystem::path path, SaveAccess access = SaveAccess::Play);
  ~SqliteStoreBackend() override;
  SqliteStoreBackend(const SqliteStoreBackend&) = delete;
  SqliteStoreBackend& operator=(const SqliteStoreBackend&) = delete;

  LoadResult Load() override;
  bool Commit(std::span<const std::pair<std::string_view, const StoreValue*>> rows) override;
  bool ReadyToCommit() override;
  void Checkpoint() override;
  std::string Problem() const override { return problem_; }

  const std::filesystem::path& Path() const { return path_; }
  // True when the rows came from the file (or it was created) and, unless inspecting, commits
  // go to it; false when the session runs from memory.
  bool IsOpen() const { return open_; }
  // True when another process held the save's lock, or the lock could not be taken: nothing was
  // read, nothing will be written.
  bool InUse() const { return inUse_; }

 private:
  enum class OpenOutcome { Loaded, Blank, NotOurs, Failed };

  enum class LockOutcome {
    Held,    // this backend alone has the file
    InUse,   // another process holds it (`why`: its process id, when known)
    NoFile,  // there is no file and none can be made (`why`); creating it will fail and say so
    Failed,  // the lock cannot be taken (`why`)
  };
  static constexpr int kLockAttempts = 3;

  LockOutcome AcquireLock(int waitMs, std::string& why);
  // Takes the lock, or refuses the session (InUse, logged) and returns false.
  bool TakeLock(LoadResult& out);
  OpenOutcome ReadExisting(LoadResult& out, std::string& reason);
  // After the file with its -wal was judged not ours (`reason`): judges it without the -wal,
  // which is moved aside when the file alone reads (Loaded) and put back otherwise (NotOurs).
  OpenOutcome JudgeWithoutJournal(LoadResult& out, std::string& reason);
  OpenOutcome ReadExistingOnce(LoadResult& out, std::string& reason, bool exclusive, bool& busy);
  bool OpenForWrites(bool create, std::string& reason);
  bool Configure(std::string& reason);  // pragmas and prepared statements, once the progress table exists
  bool MoveAside(std::string_view why);
  void RunFromMemory(std::string problem);
  void Close();

  std::filesystem::path path_;
  SaveAccess access_;
  int lockFd_ = -1;  // the database file, held under flock
  bool open_ = false;
  bool inUse_ = false;
  std::string problem_;
  std::unique_ptr<SqliteCheckpointer> checkpointer_;
  std::unique_lock<std::mutex> held_;  // the checkpointer kept off the file for the next Commit
  sqlite3* db_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  bool failing_ = false;  // the last commit failed (logged once per streak)
};

}  // namespace fh
