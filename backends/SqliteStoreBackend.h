#pragma once
// The save file: the progress store kept in an SQLite 3 database.
//
// Layout: one table `progress(key TEXT PRIMARY KEY, type TEXT, value)`; `type` is "int", "float"
// or "string" and `value` holds an INTEGER, REAL (NULL for a NaN float) or TEXT. The database's
// application_id marks it as ours, so the sqlite3 client can read it and a foreign database is
// told apart from a save.
//
// Durability: WAL journal with synchronous=NORMAL. A commit is a single transaction; a process
// killed at any moment leaves the last committed frame readable (the OS still holds what was
// written). A power cut may lose the last few commits but never leaves the file unreadable.
//
// A file that cannot be read as our store (not a database, truncated, another program's
// database) is renamed to PATH.broken-YYYYMMDD-HHMMSS (a suffix keeps the name unique), logged,
// and replaced by a fresh store; its -wal/-shm/-journal files go along with it. An empty file is
// taken over as a new store. A file that cannot be opened at all (permissions, locked by another
// process, a folder) is left alone: the session runs from memory and says so in the log. A
// commit that fails is logged once and retried with the next frame's commit.
// Every key and value goes through bound parameters of prepared statements.
#include <filesystem>
#include <string>

#include "platform/StoreBackend.h"

struct sqlite3;
struct sqlite3_stmt;

namespace fh {

class SqliteStoreBackend final : public StoreBackend {
 public:
  explicit SqliteStoreBackend(std::filesystem::path path);
  ~SqliteStoreBackend() override;
  SqliteStoreBackend(const SqliteStoreBackend&) = delete;
  SqliteStoreBackend& operator=(const SqliteStoreBackend&) = delete;

  LoadResult Load() override;
  bool Commit(std::span<const std::pair<std::string_view, const StoreValue*>> rows) override;

  const std::filesystem::path& Path() const { return path_; }
  // False when the session runs from memory because the file could not be opened.
  bool IsOpen() const { return db_ != nullptr; }

 private:
  enum class OpenOutcome { Loaded, Blank, NotOurs, Failed };

  OpenOutcome OpenExisting(LoadResult& out, std::string& reason);
  bool CreateFresh(std::string& reason);
  bool Configure(std::string& reason);  // pragmas and prepared statements, once the progress table exists
  bool MoveAside(std::string_view why);
  void Close();

  std::filesystem::path path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  bool failing_ = false;  // the last commit failed (logged once per streak)
};

}  // namespace fh
