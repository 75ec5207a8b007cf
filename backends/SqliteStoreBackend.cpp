#include "backends/SqliteStoreBackend.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>
#include <chrono>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <system_error>
#include <thread>

#include "backends/SqliteCheckpointer.h"
#include "platform/Log.h"
#include "platform/RegularFile.h"

namespace fh {
namespace {

// "FHol": marks a database as a Fernhollow save (PRAGMA application_id).
constexpr std::int32_t kApplicationId = 0x46486F6C;

constexpr char kCreateSchema[] =
    "CREATE TABLE IF NOT EXISTS progress ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL CHECK (type IN ('int', 'float', 'string')),"
    " value) WITHOUT ROWID";

// How long SQLite's own locks (held by another program, such as the sqlite3 client) are waited
// for: at start-up and by the store tools; never by a frame's commit.
constexpr int kStartBusyTimeoutMs = 1000;
constexpr int kEditBusyTimeoutMs = 2000;

// The reason a commit failed, in the player's words, then SQLite's.
std::string CommitProblem(int rc, const char* message) {
  std::string words;
  switch (rc & 0xff) {
    case SQLITE_FULL: words = "the disk is full"; break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: words = "the save file is locked by another program"; break;
    case SQLITE_READONLY:
    case SQLITE_PERM: words = "the save file is read-only"; break;
    case SQLITE_IOERR: words = "the disk refused the write"; break;
    default: words = "the save file could not be written"; break;
  }
  return words + " (" + message + ")";
}

// Switches off the checkpoint SQLite runs when a connection closes: a file being judged is
// closed exactly as it was found.
void NoCheckpointOnClose(sqlite3* db) { sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr); }

bool IsNotOurs(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string Quoted(const std::filesystem::path& p) {
  std::string out;
  out.reserve(p.native().size() + 2);
  out.append(1, '\'').append(p.native()).append(1, '\'');
  return out;
}

std::string Timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
  return buf;
}

// Reads one row's value as `type`; false when the stored value does not fit it.
bool ReadValue(sqlite3_stmt* stmt, int col, StoreType type, StoreValue& out) {
  const int storage = sqlite3_column_type(stmt, col);
  switch (type) {
    case StoreType::Int: {
      if (storage != SQLITE_INTEGER) return false;
      const sqlite3_int64 v = sqlite3_column_int64(stmt, col);
      if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) return false;
      out = StoreValue::Int(static_cast<std::int32_t>(v));
      return true;
    }
    case StoreType::Float: {
      // SQLite stores a NaN as NULL; it is read back as NaN.
      if (storage == SQLITE_NULL) {
        out = StoreValue::Float(std::numeric_limits<float>::quiet_NaN());
        return true;
      }
      if (storage != SQLITE_FLOAT && storage != SQLITE_INTEGER) return false;
      const double v = sqlite3_column_double(stmt, col);
      if (std::isfinite(v) && std::fabs(v) > FLT_MAX) return false;
      out = StoreValue::Float(static_cast<float>(v));
      return true;
    }
    case StoreType::String: {
      if (storage != SQLITE_TEXT && storage != SQLITE_BLOB) return false;
      const auto* text = static_cast<const char*>(sqlite3_column_blob(stmt, col));
      const int bytes = sqlite3_column_bytes(stmt, col);
      out = StoreValue::String(text ? std::string_view(text, static_cast<std::size_t>(bytes)) : std::string_view());
      return true;
    }
  }
  return false;
}

// The 100-byte database header: the SQLite magic string, and our application id at offset 68
// (big-endian). Opening a foreign or garbage file through SQLite is left to files that pass.
enum class Header { Ours, NotOurs, Unreadable };
Header CheckHeader(const std::filesystem::path& path, std::string& reason) {
  constexpr std::size_t kHeaderSize = 100;
  constexpr std::size_t kApplicationIdOffset = 68;
  static constexpr char kMagic[] = "SQLite format 3";  // 16 bytes with its terminating NUL
  unsigned char header[kHeaderSize] = {};
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) {
    reason = "cannot be read";
    return Header::Unreadable;
  }
  in.read(reinterpret_cast<char*>(header), kHeaderSize);
  if (!in) {
    reason = "shorter than a database header";
    return Header::NotOurs;
  }
  if (std::memcmp(header, kMagic, sizeof kMagic) != 0) {
    reason = "not an SQLite database";
    return Header::NotOurs;
  }
  const std::uint32_t id = (std::uint32_t{header[kApplicationIdOffset]} << 24) |
                           (std::uint32_t{header[kApplicationIdOffset + 1]} << 16) |
                           (std::uint32_t{header[kApplicationIdOffset + 2]} << 8) |
                           std::uint32_t{header[kApplicationIdOffset + 3]};
  if (id != static_cast<std::uint32_t>(kApplicationId)) {
    reason = "an SQLite database of something else (application id " + std::to_string(id) + ")";
    return Header::NotOurs;
  }
  return Header::Ours;
}

#if !defined(__EMSCRIPTEN__)
// The process id of whoever holds the flock on `fd`'s file, from the kernel's table of locks
// ("1: FLOCK  ADVISORY  WRITE 4242 fd:01:1234567 0 EOF"); empty when it cannot be told.
std::string LockHolder(int fd) {
  struct stat file {};
  if (fstat(fd, &file) != 0) return {};
  std::ifstream locks("/proc/locks");
  std::string line;
  while (std::getline(locks, line)) {
    char kind[16] = {}, mode[16] = {}, access[16] = {};
    long pid = 0;
    unsigned deviceMajor = 0, deviceMinor = 0;
    unsigned long long inode = 0;
    // Waiting requests are listed as "1: -> FLOCK ..." and do not parse as holders.
    if (std::sscanf(line.c_str(), "%*d: %15s %15s %15s %ld %x:%x:%llu", kind, mode, access, &pid, &deviceMajor,
                    &deviceMinor, &inode) != 7)
      continue;
    if (std::string_view(kind) == "FLOCK" && deviceMajor == major(file.st_dev) && deviceMinor == minor(file.st_dev) &&
        inode == file.st_ino)
      return std::to_string(pid);
  }
  return {};
}
#endif

}  // namespace

SqliteStoreBackend::SqliteStoreBackend(std::filesystem::path path, SaveAccess access)
    : path_(std::move(path)), access_(access) {
  // SQLite's default page cache starts each cache with one 20-page block. A commit sets up and
  // drops such a cache every transaction, and the 87 KB malloc/free churn (heap grown, trimmed,
  // page-faulted in again) tripled the cost of a frame's commit (BM_StoreCommitFrame). Without
  // the initial block pages are allocated one by one. Global setting: it takes effect only when
  // it comes before SQLite's first use in the process, otherwise SQLite keeps its default.
  static const int pageCacheConfigured = sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
  (void)pageCacheConfigured;
}

SqliteStoreBackend::~SqliteStoreBackend() {
  Close();
  if (lockFd_ >= 0) close(lockFd_);  // after the file is closed: the next holder finds it at rest
}

void SqliteStoreBackend::Close() {
  if (held_.owns_lock()) held_.unlock();
  checkpointer_.reset();
  for (sqlite3_stmt** stmt : {&begin_, &upsert_, &commit_, &rollback_}) {
    sqlite3_finalize(*stmt);
    *stmt = nullptr;
  }
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

void SqliteStoreBackend::RunFromMemory(std::string problem) {
  Close();
  open_ = false;
  problem_ = std::move(problem);
}

SqliteStoreBackend::LockOutcome SqliteStoreBackend::AcquireLock(int waitMs, std::string& why) {
#if defined(__EMSCRIPTEN__)
  // The page's file system lives in the page's own memory: no other process can reach it.
  (void)waitMs;
  (void)why;
  return LockOutcome::Held;
#else
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
  // A holder that moves its file aside (a save it could not read) locks the file put in its
  // place; whoever got the old one by then tries again on the new one.
  for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
    std::string reason;
    bool missing = false;
    const int fd = OpenRegularFile(path_, O_RDONLY | O_CREAT, reason, &missing);
    if (fd < 0) {
      why = reason;
      return missing || !std::filesystem::exists(path_) ? LockOutcome::NoFile : LockOutcome::Failed;
    }
    while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int error = errno;
      if (error == EINTR) continue;
      if (error != EWOULDBLOCK) {
        why = std::strerror(error);
        close(fd);
        return LockOutcome::Failed;
      }
      if (std::chrono::steady_clock::now() >= deadline) {
        why = LockHolder(fd);
        close(fd);
        return LockOutcome::InUse;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    struct stat held {}, named {};
    if (fstat(fd, &held) == 0 && stat(path_.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
        held.st_ino == named.st_ino) {
      if (lockFd_ >= 0) close(lockFd_);
      lockFd_ = fd;
      return LockOutcome::Held;
    }
    close(fd);
  }
  why = "it kept being replaced while the game tried to lock it";
  return LockOutcome::Failed;
#endif
}

bool SqliteStoreBackend::TakeLock(LoadResult& out) {
  std::string why;
  switch (AcquireLock(access_ == SaveAccess::Edit ? kEditLockWaitMs : 0, why)) {
    case LockOutcome::Held:
    case LockOutcome::NoFile:  // nothing to share yet: creating it says why it cannot be made
      return true;
    case LockOutcome::InUse:
      problem_ = "the save is in use by another copy of the game" + (why.empty() ? "" : " (process " + why + ")") +
                 "; close that one first";
      break;
    case LockOutcome::Failed:
      // Unlocked, another copy could be writing the same file: both would lose progress.
      problem_ = "the save file cannot be locked for this game alone (" + why + ")";
      break;
  }
  inUse_ = true;
  out.rows.clear();
  Close();
  Log("save file " + Quoted(path_) + ": " + problem_ + "; nothing was read from it or written to it");
  return false;
}

LoadResult SqliteStoreBackend::Load() {
  assert(!db_ && "SqliteStoreBackend::Load is called once, before any Commit");
  LoadResult out;
  out.created = true;
  std::error_code ec;
  const std::string where = "save file " + Quoted(path_);

  if (access_ == SaveAccess::Inspect) {
    std::string reason;
    const bool exists = std::filesystem::is_regular_file(path_, ec);
    const OpenOutcome outcome = exists ? ReadExisting(out, reason) : OpenOutcome::Failed;
    if (outcome == OpenOutcome::Loaded) {
      open_ = true;
      out.created = out.rows.empty();
      return out;
    }
    out.rows.clear();
    problem_ = !exists ? "there is no save file there"
               : outcome == OpenOutcome::Blank ? "the file is empty"
               : outcome == OpenOutcome::NotOurs ? "it is not a Fernhollow save (" + reason + ")"
                                                 : "it could not be opened (" + reason + ")";
    return out;
  }

  if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);
  const std::filesystem::file_status status = std::filesystem::status(path_, ec);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    Log(where + " is not a regular file; left it untouched, this session's progress is kept in memory only");
    RunFromMemory("the save file's path is not a regular file");
    return out;
  }
  if (!TakeLock(out)) return out;
  if (std::filesystem::exists(status)) {
    std::string reason;
    OpenOutcome outcome = ReadExisting(out, reason);
    if (outcome == OpenOutcome::NotOurs) outcome = JudgeWithoutJournal(out, reason);
    switch (outcome) {
      case OpenOutcome::Loaded:
        if (!OpenForWrites(/*create=*/false, reason)) {
          Log(where + " could be read but not opened for writing (" + reason +
              "); this session's progress is kept in memory only");
          RunFromMemory("the save file cannot be written (" + reason + ")");
          // What was read stays: the session plays on from it.
          out.created = out.rows.empty();
          return out;
        }
        // A store of ours with no rows never got its fresh keys (stopped right after creation).
        out.created = out.rows.empty();
        return out;
      case OpenOutcome::Blank:
        break;
      case OpenOutcome::NotOurs:
        out.rows.clear();
        if (!MoveAside(reason)) {
          RunFromMemory("the save file is unreadable and could not be moved aside");
          return out;
        }
        // The lock went with the file moved aside; the fresh one put in its place takes it.
        if (!TakeLock(out)) return out;
        break;
      case OpenOutcome::Failed:
        Log(where + " could not be opened (" + reason +
            "); left it untouched, this session's progress is kept in memory only");
        out.rows.clear();
        RunFromMemory("the save file could not be opened (" + reason + ")");
        return out;
    }
  }

  std::string reason;
  if (!OpenForWrites(/*create=*/true, reason)) {
    Log(where + " could not be created (" + reason + "); this session's progress is kept in memory only");
    RunFromMemory("the save file could not be created (" + reason + ")");
  }
  return out;
}

SqliteStoreBackend::OpenOutcome SqliteStoreBackend::ReadExisting(LoadResult& out, std::string& reason) {
  // A connection of its own, closed before anything else opens the file: it only reads, and
  // never checkpoints when it closes, so a file judged not ours is moved aside exactly as it was
  // found. Under our lock its wal-index is first kept in memory (exclusive locking), so a -shm
  // left beside the file is neither made nor changed. When another program has the file open
  // (the sqlite3 client), that lock cannot be had and the live -shm it shares is used instead;
  // inspecting always shares it.
  if (access_ != SaveAccess::Inspect) {
    bool busy = false;
    const OpenOutcome outcome = ReadExistingOnce(out, reason, /*exclusive=*/true, busy);
    if (!busy) return outcome;
    out.rows.clear();
  }
  bool busy = false;
  return ReadExistingOnce(out, reason, /*exclusive=*/false, busy);
}

SqliteStoreBackend::OpenOutcome SqliteStoreBackend::ReadExistingOnce(LoadResult& out, std::string& reason,
                                                                      bool exclusive, bool& busy) {
  auto fail = [&](int rc) {
    busy = (rc & 0xff) == SQLITE_BUSY;
    reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    const OpenOutcome outcome = IsNotOurs(rc) ? OpenOutcome::NotOurs : OpenOutcome::Failed;
    Close();
    return outcome;
  };

  // The header is checked before SQLite opens the file: on a file that is not a database SQLite
  // may delete the journal beside it, which belongs with the file moved aside.
  std::error_code ec;
  if (std::filesystem::file_size(path_, ec) == 0 && !ec) return OpenOutcome::Blank;
  switch (CheckHeader(path_, reason)) {
    case Header::Ours: break;
    case Header::NotOurs: return OpenOutcome::NotOurs;
    case Header::Unreadable: return OpenOutcome::Failed;
  }

  int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  NoCheckpointOnClose(db_);
  // Waiting is for a writer that is about to finish, not for an exclusive lock another program's
  // open connection will never give up.
  sqlite3_busy_timeout(db_, exclusive ? 0 : kStartBusyTimeoutMs);
  const char* mode = exclusive ? "PRAGMA locking_mode = EXCLUSIVE" : "PRAGMA query_only = 1";
  rc = sqlite3_exec(db_, mode, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc);

  // The first read of the header tells a database from anything else.
  sqlite3_stmt* stmt = nullptr;
  rc = sqlite3_prepare_v2(db_, "PRAGMA application_id", -1, &stmt, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
  if (rc != SQLITE_ROW) {
    sqlite3_finalize(stmt);
    return fail(rc);
  }
  const std::int32_t appId = sqlite3_column_int(stmt, 0);
  sqlite3_finalize(stmt);
  if (appId != kApplicationId) {
    reason = "an SQLite database of something else (application id " + std::to_string(appId) + ")";
    Close();
    return OpenOutcome::NotOurs;
  }

  // The store is small (a few hundred rows), so a full structural check at open is cheap and
  // catches a truncated file before a missing page surprises a later commit.
  rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &stmt, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
  if (rc != SQLITE_ROW) {
    sqlite3_finalize(stmt);
    return fail(rc);
  }
  const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
  const std::string check = verdict ? verdict : "";
  sqlite3_finalize(stmt);
  if (check != "ok") {
    reason = "integrity check: " + check;
    Close();
    return OpenOutcome::NotOurs;
  }

  rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM progress", -1, &stmt, nullptr);
  if (rc != SQLITE_OK) {
    // A database with our id but without our table is not a store we can read.
    reason = sqlite3_errmsg(db_);
    Close();
    return OpenOutcome::NotOurs;
  }
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const auto* keyText = static_cast<const char*>(sqlite3_column_blob(stmt, 0));
    std::string key(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
    const auto* typeText = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
    const std::optional<StoreType> type = ParseStoreTypeName(typeText ? typeText : "");
    StoreValue value;
    if (!type || !ReadValue(stmt, 2, *type, value)) {
      // One bad row (edited by hand) costs that key only, not the whole save.
      Log("save file " + Quoted(path_) + ": key '" + key + "' holds no valid " + (typeText ? typeText : "?") +
          " value; ignored it, the key reads as its default");
      continue;
    }
    out.rows.emplace_back(std::move(key), std::move(value));
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) return fail(rc);
  Close();
  return OpenOutcome::Loaded;
}

bool SqliteStoreBackend::OpenForWrites(bool create, std::string& reason) {
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
  int rc = sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) {
    reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    Close();
    return false;
  }
  sqlite3_busy_timeout(db_, kStartBusyTimeoutMs);
  if (create) {
    // Mark and lay out the file in one rollback-journal transaction before switching to WAL: a
    // creation cut short leaves either an empty database (taken over at the next open) or a
    // complete, empty store, never a file that looks like someone else's.
    const std::string schema = std::string("BEGIN; PRAGMA application_id = ") + std::to_string(kApplicationId) +
                               "; " + kCreateSchema + "; COMMIT;";
    if (sqlite3_exec(db_, schema.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
      reason = sqlite3_errmsg(db_);
      Close();
      return false;
    }
  }
  if (!Configure(reason)) {
    Close();
    return false;
  }
  open_ = true;
  return true;
}

bool SqliteStoreBackend::Configure(std::string& reason) {
  // WAL + NORMAL: a commit appends to the log without waiting for the disk (the 100 µs frame
  // budget), and a killed process still leaves every completed commit readable.
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db_, "PRAGMA journal_mode = WAL", -1, &stmt, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
  const bool wal = rc == SQLITE_ROW && std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))) == "wal";
  sqlite3_finalize(stmt);
  if (!wal) {
    reason = std::string("could not switch to WAL journal: ") + sqlite3_errmsg(db_);
    return false;
  }
  // The journal is cut back to its limit whenever it restarts after a checkpoint.
  const std::string pragmas =
      "PRAGMA synchronous = NORMAL; PRAGMA journal_size_limit = " + std::to_string(kJournalSizeLimit) + ";";
  if (sqlite3_exec(db_, pragmas.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
    reason = sqlite3_errmsg(db_);
    return false;
  }
  const std::pair<sqlite3_stmt**, const char*> statements[] = {
      {&begin_, "BEGIN IMMEDIATE"},
      {&upsert_,
       "INSERT INTO progress (key, type, value) VALUES (?1, ?2, ?3)"
       " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value"},
      {&commit_, "COMMIT"},
      {&rollback_, "ROLLBACK"},
  };
  for (const auto& [slot, sql] : statements) {
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, slot, nullptr) != SQLITE_OK) {
      reason = sqlite3_errmsg(db_);
      return false;
    }
  }
  if (access_ == SaveAccess::Play) {
#if defined(FH_NO_THREADS)
    // No thread to checkpoint on (the web page): SQLite's own automatic checkpoint folds the
    // journal in during a commit, and the store never waits for a lock.
    sqlite3_busy_timeout(db_, 0);
    return true;
#endif
    // A commit never checkpoints (the hook replaces SQLite's automatic checkpoint) and never
    // waits for another program's lock: the thread checkpoints, the store retries later.
    checkpointer_ = std::make_unique<SqliteCheckpointer>(path_, kJournalSizeLimit);
    sqlite3_wal_hook(
        db_,
        [](void* self, sqlite3*, const char*, int frames) {
          if (frames >= kCheckpointFrames) static_cast<SqliteStoreBackend*>(self)->Checkpoint();
          return SQLITE_OK;
        },
        this);
    sqlite3_busy_timeout(db_, 0);
  } else {
    sqlite3_busy_timeout(db_, kEditBusyTimeoutMs);
  }
  return true;
}

bool SqliteStoreBackend::ReadyToCommit() {
  if (!checkpointer_ || held_.owns_lock()) return true;
  held_ = std::unique_lock(checkpointer_->Gate(), std::try_to_lock);
  return held_.owns_lock();
}

void SqliteStoreBackend::Checkpoint() {
  if (checkpointer_) checkpointer_->Request();
}

SqliteStoreBackend::OpenOutcome SqliteStoreBackend::JudgeWithoutJournal(LoadResult& out, std::string& reason) {
  const std::filesystem::path wal = path_.string() + "-wal";
  const std::filesystem::path shm = path_.string() + "-shm";
  std::error_code ec;
  if (std::filesystem::file_size(wal, ec) == 0 || ec) return OpenOutcome::NotOurs;
  const std::string base = wal.string() + ".foreign-" + Timestamp();
  std::filesystem::path aside = base;
  for (int n = 2; std::filesystem::exists(aside, ec); ++n) aside = base + "-" + std::to_string(n);
  const std::filesystem::path asideShm = aside.string() + "-shm";
  std::filesystem::rename(wal, aside, ec);
  if (ec) return OpenOutcome::NotOurs;
  const bool hadShm = std::filesystem::exists(shm, ec);
  if (hadShm) std::filesystem::rename(shm, asideShm, ec);

  out.rows.clear();
  std::string alone;
  if (ReadExisting(out, alone) == OpenOutcome::Loaded) {
    Log("save file " + Quoted(path_) + ": its journal " + Quoted(wal) + " does not belong to it (" + reason +
        "); moved the journal to " + Quoted(aside) + " and kept the save as its last checkpoint left it");
    return OpenOutcome::Loaded;
  }
  // The file is not ours without it either: the journal goes back beside it and leaves with it.
  out.rows.clear();
  std::filesystem::rename(aside, wal, ec);
  if (hadShm) std::filesystem::rename(asideShm, shm, ec);
  return OpenOutcome::NotOurs;
}

bool SqliteStoreBackend::MoveAside(std::string_view why) {
  const std::string base = path_.string() + ".broken-" + Timestamp();
  std::filesystem::path target = base;
  std::error_code ec;
  for (int n = 2; std::filesystem::exists(target, ec) || std::filesystem::exists(target.string() + "-wal", ec); ++n)
    target = base + "-" + std::to_string(n);

  std::filesystem::rename(path_, target, ec);
  if (ec) {
    Log("save file " + Quoted(path_) + " cannot be read as a Fernhollow store (" + std::string(why) +
        ") and could not be moved aside (" + ec.message() +
        "); left it untouched, this session's progress is kept in memory only");
    return false;
  }
  // The journal files belong to the file moved aside; left here they would be replayed into the
  // fresh store.
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    const std::filesystem::path companion = path_.string() + suffix;
    if (std::filesystem::exists(companion, ec)) std::filesystem::rename(companion, target.string() + suffix, ec);
  }
  Log("save file " + Quoted(path_) + " cannot be read as a Fernhollow store (" + std::string(why) + "); moved it to " +
      Quoted(target) + " and started a fresh store");
  return true;
}

bool SqliteStoreBackend::Commit(std::span<const std::pair<std::string_view, const StoreValue*>> rows) {
  if (rows.empty()) return true;
  if (!db_) return false;  // a memory-only session: Problem() says why since the open
  // A checkpoint and a commit take turns on the file: a commit that found one running would
  // wait in SQLite's own retries (milliseconds); the frame asked ReadyToCommit first.
  std::unique_lock turn = held_.owns_lock() ? std::move(held_)
                          : checkpointer_   ? std::unique_lock(checkpointer_->Gate())
                                            : std::unique_lock<std::mutex>();

  int rc = sqlite3_step(begin_);
  sqlite3_reset(begin_);
  bool ok = rc == SQLITE_DONE;
  for (std::size_t n = 0; ok && n < rows.size(); ++n) {
    const auto& [key, value] = rows[n];
    const std::string_view type = StoreTypeName(value->type);
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(upsert_, 2, type.data(), static_cast<int>(type.size()), SQLITE_STATIC);
    switch (value->type) {
      case StoreType::Int: sqlite3_bind_int(upsert_, 3, value->i); break;
      case StoreType::Float:
        if (std::isnan(value->f)) sqlite3_bind_null(upsert_, 3);
        else sqlite3_bind_double(upsert_, 3, value->f);
        break;
      case StoreType::String:
        sqlite3_bind_text(upsert_, 3, value->s.data(), static_cast<int>(value->s.size()), SQLITE_STATIC);
        break;
    }
    rc = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    ok = rc == SQLITE_DONE;
  }
  if (ok) {
    rc = sqlite3_step(commit_);
    sqlite3_reset(commit_);
    ok = rc == SQLITE_DONE;
  }
  sqlite3_clear_bindings(upsert_);
  if (!ok) {
    const std::string message = sqlite3_errmsg(db_);
    problem_ = CommitProblem(rc, message.c_str());
    if (!sqlite3_get_autocommit(db_)) {
      sqlite3_step(rollback_);
      sqlite3_reset(rollback_);
    }
    if (!failing_)
      Log("save file " + Quoted(path_) + " could not be written (" + message +
          "); the changes are kept in memory and written with the next commit");
    failing_ = true;
    return false;
  }
  if (failing_) Log("save file " + Quoted(path_) + " is being written again");
  failing_ = false;
  problem_.clear();
  return true;
}

}  // namespace fh
