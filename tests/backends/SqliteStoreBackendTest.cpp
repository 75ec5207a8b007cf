#include "backends/SqliteStoreBackend.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <thread>

#include "platform/Log.h"
#include "platform/ProgressStore.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempDir.h"

namespace fh {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// The store owns its backend, so destroying the returned pointer commits what is waiting and lets
// go of the file.
std::unique_ptr<ProgressStore> Open(const std::filesystem::path& path) {
  return std::make_unique<ProgressStore>(std::make_unique<SqliteStoreBackend>(path));
}

// Runs `sql` on the file with a plain connection and returns the first column of every row.
std::vector<std::string> Query(const std::filesystem::path& path, const std::string& sql) {
  sqlite3* db = nullptr;
  // ASSERT macros return without a value and cannot be used in a function that returns one, so a
  // failure here is recorded and the function goes on.
  EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  std::vector<std::string> out;
  sqlite3_stmt* stmt = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  // Any result other than a row ends the loop. A statement without rows, such as UPDATE, does its
  // work in the first step and gives an empty list.
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    // A NULL column comes back as a null pointer, from which a std::string cannot be built.
    out.emplace_back(text ? text : "NULL");
  }
  // The statement has to go first: sqlite3_close refuses to close a connection that still has one.
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return out;
}

// Leaves out the -wal and -shm companions, so each save moved aside counts once. The directory is
// listed in no set order, so callers must not rely on which file comes first.
std::vector<std::filesystem::path> BrokenFiles(const TempDir& dir) {
  std::vector<std::filesystem::path> out;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
    if (const std::string name = entry.path().filename().string();
        name.starts_with("save.db.broken-") && !name.ends_with("-wal") && !name.ends_with("-shm"))
      out.push_back(entry.path());
  return out;
}

TEST(SqliteStoreBackend, ANewFileIsCreatedAsAStoreTheSqliteClientCanRead) {
  TempDir dir;
  // Neither folder exists yet; opening the store has to create both.
  const auto path = dir / "nested/folder/save.db";
  {
    auto store = Open(path);
    EXPECT_TRUE(store->IsFresh());
    store->SetInt("Cash", 3);
  }
  // Write-ahead mode is recorded in the database file itself, so a separate plain connection can
  // see it.
  EXPECT_EQ(Query(path, "PRAGMA journal_mode"), std::vector<std::string>{"wal"});
  EXPECT_EQ(Query(path, "SELECT type || '=' || value FROM progress WHERE key = 'Cash'"),
            std::vector<std::string>{"int=3"});
  EXPECT_FALSE(Open(path)->IsFresh());
}

TEST(SqliteStoreBackend, ValuesSurviveReopenExactlyAsTyped) {
  TempDir dir;
  const auto path = dir / "save.db";
  // Pasted into an SQL statement, such a text would close its quotes and run a command of its own.
  // The second one names the real table and is used as a key as well as a value.
  const std::string hostile = "x'); DROP TABLE t; --";
  const std::string hostileTable = "x'); DROP TABLE progress; --";
  // The limits of each type, with floats that must come back bit for bit. The text with a zero
  // byte is built with its length, 3, because a plain literal would end after the "a".
  const std::vector<std::pair<std::string, StoreValue>> values = {
      {"", StoreValue::String("empty key")},
      {"Distance2", StoreValue::Float(0.1f)},
      {"Experience", StoreValue::Float(-1.17549435e-38f)},
      {"Huge", StoreValue::Float(std::numeric_limits<float>::max())},
      {"Inf", StoreValue::Float(std::numeric_limits<float>::infinity())},
      {"LastChestOpen", StoreValue::String("638400000000000000")},
      {"Max", StoreValue::Int(std::numeric_limits<int>::max())},
      {"Min", StoreValue::Int(std::numeric_limits<int>::min())},
      {"Name", StoreValue::String(hostile)},
      {"Nul", StoreValue::String(std::string("a\0b", 3))},
      {"Unicode", StoreValue::String("Wölfin 狼 \t\n")},
      {hostileTable, StoreValue::String(hostileTable)},
  };
  {
    auto store = Open(path);
    for (const auto& [key, value] : values) {
      switch (value.type) {
        case StoreType::Int: store->SetInt(key, value.i); break;
        case StoreType::Float: store->SetFloat(key, value.f); break;
        case StoreType::String: store->SetString(key, value.s); break;
      }
    }
    // Kept out of the list above because NaN never equals itself, so the comparison in the loop
    // would fail even for a correct value.
    store->SetFloat("NaN", std::numeric_limits<float>::quiet_NaN());
    // Committed as an int first, so the later string has to replace both the value and the type of
    // a row already in the file.
    store->SetInt("Retyped", 4);
    store->Commit();
    store->SetString("Retyped", "four");  // committed by the destructor
  }
  auto reopened = Open(path);
  EXPECT_FALSE(reopened->IsFresh());
  for (const auto& [key, value] : values) {
    // Has to stop the test here, since the next line dereferences the same pointer.
    ASSERT_NE(reopened->Find(key), nullptr) << key;
    EXPECT_EQ(*reopened->Find(key), value) << key;
  }
  EXPECT_EQ(reopened->GetString("Name"), hostile);
  EXPECT_TRUE(std::isnan(reopened->GetFloat("NaN", 0.0f)));
  EXPECT_EQ(reopened->GetString("Retyped"), "four");
  // Reading a string key as an int gives the fallback; the text is not converted.
  EXPECT_EQ(reopened->GetInt("Retyped", -1), -1);
  // The hostile texts were stored as data: the progress table is still there and no other has
  // appeared.
  EXPECT_EQ(Query(path, "SELECT name FROM sqlite_master WHERE type = 'table'"), std::vector<std::string>{"progress"});
}

// Writes a store of ours big enough to span many pages, closed cleanly (no journal left).
void WriteBigStore(const std::filesystem::path& path) {
  auto store = Open(path);
  for (int n = 0; n < 400; ++n) store->SetString("key" + std::to_string(n), std::string(100, 'a' + n % 26));
}

std::string RandomBytes(std::size_t count, unsigned seed) {
  // A fixed seed gives the same bytes on every run, so a failure can be repeated.
  std::mt19937 gen(seed);
  std::string out(count, '\0');
  for (char& c : out) c = static_cast<char>(gen());
  return out;
}

struct BrokenCase {
  const char* name;
  // Puts the unusable file at the given path; it must leave nothing open, as the store is opened
  // right after.
  std::function<void(const std::filesystem::path&)> make;
};

class UnreadableSave : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(UnreadableSave, IsMovedAsideUntouchedAndAFreshStoreTakesItsPlace) {
  TempDir dir;
  const auto path = dir / "save.db";
  GetParam().make(path);
  // Read before the store opens the path, to compare with the file once it has been moved.
  const std::string original = ReadFile(path);
  LogCapture log;

  auto store = Open(path);
  EXPECT_TRUE(store->IsFresh());
  EXPECT_EQ(store->Entries().size(), 0u);

  const auto broken = BrokenFiles(dir);
  ASSERT_EQ(broken.size(), 1u);
  EXPECT_EQ(ReadFile(broken[0]), original);
  const auto lines = log.Lines();
  // Moving a save aside is reported in exactly one line, which has to tell the player both where
  // it was and where it went.
  ASSERT_EQ(lines.size(), 1u);
  // Both paths, each in quotes.
  EXPECT_THAT(lines[0], ::testing::HasSubstr(std::string(1, '\'').append(path.string()).append(1, '\'')));
  EXPECT_THAT(lines[0], ::testing::HasSubstr(std::string(1, '\'').append(broken[0].string()).append(1, '\'')));

  // The replacement has to be a working save: it keeps a value, and opening it again neither
  // starts afresh nor moves anything aside.
  store->SetInt("Cash", 9);
  store.reset();
  auto reopened = Open(path);
  EXPECT_FALSE(reopened->IsFresh());
  EXPECT_EQ(reopened->GetInt("Cash", 0), 9);
  EXPECT_EQ(BrokenFiles(dir).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableSave,
    ::testing::Values(
        BrokenCase{"RandomBytes", [](const auto& p) { WriteFile(p, RandomBytes(8192, 1)); }},
        BrokenCase{"ShortText", [](const auto& p) { WriteFile(p, "not a save\n"); }},
        BrokenCase{"TruncatedHeader",
                   [](const auto& p) {
                     WriteBigStore(p);
                     // An SQLite file begins with a 100-byte header, so 60 bytes keep its opening
                     // text but not the whole of it.
                     std::filesystem::resize_file(p, 60);
                   }},
        BrokenCase{"TruncatedPages",
                   [](const auto& p) {
                     WriteBigStore(p);
                     // The header stays whole but speaks of more pages than are left, so the
                     // damage shows only when the size or the content is checked.
                     std::filesystem::resize_file(p, std::filesystem::file_size(p) / 2);
                   }},
        BrokenCase{"ForeignDatabase",
                   [](const auto& p) {
                     sqlite3* db = nullptr;
                     sqlite3_open(p.c_str(), &db);
                     // A healthy database that belongs to something else: being readable by SQLite
                     // is not enough to be taken as a save.
                     sqlite3_exec(db, "CREATE TABLE t (x); INSERT INTO t VALUES (1)", nullptr, nullptr, nullptr);
                     sqlite3_close(db);
                   }},
        BrokenCase{"OurMarkWithoutOurTable",
                   [](const auto& p) {
                     sqlite3* db = nullptr;
                     sqlite3_open(p.c_str(), &db);
                     // The mark alone does not make a save either; the table has to be there as
                     // well.
                     sqlite3_exec(db, "PRAGMA application_id = 1179152236; CREATE TABLE t (x)", nullptr, nullptr,
                                  nullptr);
                     sqlite3_close(db);
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SqliteStoreBackend, EachBrokenFileKeepsItsOwnNameAndTakesItsJournalAlong) {
  TempDir dir;
  const auto path = dir / "save.db";
  const std::string wal = RandomBytes(4096, 3);
  for (unsigned round = 0; round < 2; ++round) {
    // Seeds 10 and 11 give different contents, so the comparison at the end shows that the second
    // file did not overwrite the first.
    WriteFile(path, RandomBytes(2048, 10 + round));
    WriteFile(path.string() + "-wal", wal);
    // The returned store is destroyed at once, which frees the path for the next round to write
    // over.
    Open(path);
  }
  const auto broken = BrokenFiles(dir);
  ASSERT_EQ(broken.size(), 2u);
  for (const auto& file : broken) EXPECT_EQ(ReadFile(file.string() + "-wal"), wal) << file;
  EXPECT_NE(ReadFile(broken[0]), ReadFile(broken[1]));
}

TEST(SqliteStoreBackend, ARowEditedIntoAnotherTypeCostsOnlyThatKey) {
  TempDir dir;
  const auto path = dir / "save.db";
  {
    auto store = Open(path);
    store->SetInt("Cash", 100);
    store->SetInt("Diamond", 5);
  }
  // The row is still marked as an int but now holds text, so its value no longer fits its type.
  Query(path, "UPDATE progress SET value = 'lots' WHERE key = 'Cash'");
  LogCapture log;
  auto store = Open(path);
  // The damaged key reads as absent and gives the fallback, while its neighbour below is
  // untouched.
  EXPECT_EQ(store->GetInt("Cash", -1), -1);
  EXPECT_EQ(store->GetInt("Diamond", 0), 5);
  EXPECT_TRUE(log.Contains("'Cash'"));
  EXPECT_TRUE(BrokenFiles(dir).empty());
}

TEST(SqliteStoreBackend, APathThatCannotBeOpenedIsLeftAloneAndTheSessionRunsFromMemory) {
  TempDir dir;
  const auto path = dir / "save.db";
  // A folder in the save's place cannot be opened as a file, but it is no broken save either, so
  // it must not be renamed.
  std::filesystem::create_directory(path);
  LogCapture log;
  auto store = Open(path);
  EXPECT_TRUE(store->IsFresh());
  EXPECT_THAT(store->SaveProblem(), ::testing::HasSubstr("not a regular file"));
  store->SetInt("Cash", 1);
  store->Commit();
  // The value can still be read back after the failed commit, so play goes on for this session.
  EXPECT_EQ(store->GetInt("Cash"), 1);
  // Nothing pretends the progress was saved.
  EXPECT_TRUE(store->HasUncommitted());
  EXPECT_FALSE(store->SaveProblem().empty());
  EXPECT_TRUE(log.Contains("kept in memory only"));
  EXPECT_TRUE(std::filesystem::is_directory(path));
  EXPECT_TRUE(BrokenFiles(dir).empty());
}

TEST(SqliteStoreBackend, AnEmptyFileIsTakenOverAsANewStore) {
  TempDir dir;
  const auto path = dir / "save.db";
  // An empty file has nothing to lose, so it is neither moved aside nor logged.
  WriteFile(path, "");
  LogCapture log;
  {
    auto store = Open(path);
    EXPECT_TRUE(store->IsFresh());
    store->SetInt("Cash", 2);
  }
  EXPECT_EQ(Open(path)->GetInt("Cash"), 2);
  EXPECT_TRUE(BrokenFiles(dir).empty());
  EXPECT_TRUE(log.Lines().empty());
}

// Another program's database in WAL mode, its file and journal caught before any checkpoint.
struct ForeignDatabase {
  std::string file, wal, shm;
};
ForeignDatabase CatchForeignDatabase(const TempDir& dir) {
  const auto other = dir / "other.db";
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(other.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db,
                         "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;"
                         "CREATE TABLE t (x); INSERT INTO t VALUES (randomblob(3000));",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  ForeignDatabase caught{ReadFile(other), ReadFile(other.string() + "-wal"), ReadFile(other.string() + "-shm")};
  sqlite3_close(db);
  EXPECT_FALSE(caught.wal.empty());
  return caught;
}

// A good save with another database's journal put beside it: page 1 of the -wal says the pair
// is not ours, the file alone is. The journal is moved aside as it was (never folded into the
// file) and the player's save is kept, with a log line; the save on disk is unchanged.
TEST(SqliteStoreBackend, AForeignWalBesideAGoodSaveIsMovedAsideAndTheSaveKept) {
  TempDir dir;
  const auto path = dir / "save.db";
  {
    auto store = Open(path);
    store->SetInt("Cash", 1234);
  }
  const std::string original = ReadFile(path);
  const ForeignDatabase foreign = CatchForeignDatabase(dir);
  const std::string& wal = foreign.wal;
  const std::string& shm = foreign.shm;
  WriteFile(path.string() + "-wal", wal);
  WriteFile(path.string() + "-shm", shm);

  LogCapture log;
  {
    auto store = Open(path);
    EXPECT_FALSE(store->IsFresh());
    EXPECT_EQ(store->GetInt("Cash"), 1234);
    EXPECT_TRUE(store->SaveProblem().empty()) << store->SaveProblem();
  }
  EXPECT_TRUE(BrokenFiles(dir).empty()) << "the save stays where it is";
  EXPECT_EQ(ReadFile(path), original);
  std::vector<std::filesystem::path> aside;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
    if (entry.path().filename().string().starts_with("save.db-wal.foreign-") &&
        !entry.path().filename().string().ends_with("-shm"))
      aside.push_back(entry.path());
  ASSERT_EQ(aside.size(), 1u) << ::testing::PrintToString(log.Lines());
  EXPECT_EQ(ReadFile(aside[0]), wal);
  EXPECT_EQ(ReadFile(aside[0].string() + "-shm"), shm);
  EXPECT_TRUE(log.Contains("does not belong to it")) << ::testing::PrintToString(log.Lines());
  EXPECT_TRUE(log.Contains("kept the save"));
  EXPECT_EQ(Open(path)->GetInt("Cash"), 1234) << "and the next launch too";
}

// A file that is not ours with a journal beside it: the journal alone is not to blame, and goes
// aside with the file, both as they were.
TEST(SqliteStoreBackend, AForeignFileWithAWalIsMovedAsideWithItsWalAndShmAsTheyWere) {
  TempDir dir;
  const auto path = dir / "save.db";
  const ForeignDatabase foreign = CatchForeignDatabase(dir);
  const std::string& file = foreign.file;
  const std::string& wal = foreign.wal;
  WriteFile(path, file);
  WriteFile(path.string() + "-wal", wal);

  LogCapture log;
  auto store = Open(path);
  EXPECT_TRUE(store->IsFresh());
  const auto broken = BrokenFiles(dir);
  ASSERT_EQ(broken.size(), 1u) << ::testing::PrintToString(log.Lines());
  EXPECT_EQ(ReadFile(broken[0]), file);
  EXPECT_EQ(ReadFile(broken[0].string() + "-wal"), wal);
  EXPECT_FALSE(log.Contains("does not belong to it"));
}

// A full disk: the commit fails, the player's words say so, the keys wait, and they land once
// there is room again.
TEST(SqliteStoreBackend, ACommitOnAFullDiskFailsKeepsItsKeysAndLandsWhenThereIsRoom) {
  TempDir dir;
  const auto path = dir / "save.db";
  auto store = Open(path);
  // This commit succeeds and leaves a -wal behind, whose current size then serves as the limit.
  store->SetInt("Cash", 1);
  store->Commit();
  ASSERT_TRUE(store->SaveProblem().empty());
  {
    LogCapture log;
    // No file may grow: the journal cannot take another page.
    const test::FileSizeLimit full(std::filesystem::file_size(path.string() + "-wal"));
    // Three failures in a row, for Cash 2, 3 and 4, to show that only the first of a streak is
    // logged.
    for (int n = 0; n < 3; ++n) {
      store->SetInt("Cash", 2 + n);
      store->Commit();
    }
    EXPECT_TRUE(store->HasUncommitted());
    // A refused write can reach SQLite as a full disk or as an input/output error, so either
    // wording is accepted.
    EXPECT_THAT(store->SaveProblem(), ::testing::AnyOf(::testing::HasSubstr("disk is full"),
                                                      ::testing::HasSubstr("disk refused the write")));
    EXPECT_EQ(log.Lines().size(), 1u) << "one line per streak of failures";
  }
  // The size limit ended with the block above. Nothing new is set here, so this commit can only be
  // writing the key that was waiting.
  store->Commit();
  EXPECT_FALSE(store->HasUncommitted());
  EXPECT_TRUE(store->SaveProblem().empty());
  store.reset();
  EXPECT_EQ(Open(path)->GetInt("Cash"), 4);
}

// Thousands of commits leave a small journal: checkpoints run beside the frames and the journal
// is cut back when it restarts.
TEST(SqliteStoreBackend, ManyCommitsKeepTheJournalSmall) {
  TempDir dir;
  const auto path = dir / "save.db";
  auto store = Open(path);
  const std::filesystem::path wal = path.string() + "-wal";
  // A journal that does not exist counts as 0 bytes.
  auto walSize = [&] { return std::filesystem::exists(wal) ? std::filesystem::file_size(wal) : 0u; };
  for (int n = 0; n < 2000; ++n) {
    store->SetInt("Cash", n);
    store->Commit();
  }
  // The checkpoint thread may lag behind a burst; a few more commits let the journal restart.
  for (int n = 0; n < 500 && walSize() > SqliteStoreBackend::kJournalSizeLimit; ++n) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Waiting alone would not shrink the file: it is cut when a writer starts the journal over, so
    // every round has to commit something new.
    store->SetInt("Cash", 2000 + n);
    store->Commit();
  }
  EXPECT_LE(walSize(), static_cast<std::uintmax_t>(SqliteStoreBackend::kJournalSizeLimit));
}

// Another program (the sqlite3 client) holding the write lock: a frame's commit does not wait
// for it. It fails at once, even though the lock is let go a moment later, and a later commit
// lands.
TEST(SqliteStoreBackend, ACommitThatFindsTheFileLockedFailsAtOnceAndALaterOneLands) {
  TempDir dir;
  const auto path = dir / "save.db";
  auto store = Open(path);
  store->SetInt("Cash", 1);
  store->Commit();

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  // IMMEDIATE takes the write lock at once, before anything is written, so the store's next commit
  // is sure to meet it.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  std::thread release([other] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  });
  LogCapture log;
  store->SetInt("Cash", 2);
  store->Commit();
  // A commit that had waited out the 100 ms would have landed and left nothing behind, so this
  // also shows that it did not wait.
  EXPECT_TRUE(store->HasUncommitted());
  EXPECT_THAT(store->SaveProblem(), ::testing::HasSubstr("locked by another program"));
  // Joined before the close because the thread still uses that connection; after it the lock is
  // gone and the next commit can land.
  release.join();
  sqlite3_close(other);

  store->Commit();
  EXPECT_FALSE(store->HasUncommitted());
  EXPECT_TRUE(store->SaveProblem().empty());
}

// One game per save: a second one is refused and reads nothing; the first plays on.
TEST(SqliteStoreBackend, ASecondGameOnTheSameSaveIsRefusedAndTheFirstPlaysOn) {
  TempDir dir;
  const auto path = dir / "save.db";
  auto first = Open(path);
  first->SetInt("Cash", 10);
  first->Commit();

  LogCapture log;
  auto backend = std::make_unique<SqliteStoreBackend>(path);
  // Taken before the backend is handed over, to ask it about its state later. Moving the
  // unique_ptr does not move the object, so the reference stays valid while the store lives.
  const SqliteStoreBackend& second = *backend;
  ProgressStore refused(std::move(backend));
  EXPECT_TRUE(second.InUse());
  EXPECT_FALSE(second.IsOpen());
  // Gives the fallback and not 10: a refused store must not show progress it has no right to save.
  EXPECT_EQ(refused.GetInt("Cash", -1), -1);
  EXPECT_THAT(refused.SaveProblem(), ::testing::HasSubstr("in use by another copy of the game"));
  EXPECT_TRUE(log.Contains("in use"));

  first->SetInt("Cash", 11);
  first->Commit();
  EXPECT_TRUE(first->SaveProblem().empty());
  // The first store has to let go of the save, or the next Open would be refused in the same way.
  first.reset();
  EXPECT_EQ(Open(path)->GetInt("Cash"), 11);
}

// One owner per file, whatever path reaches it: a symlink to the file or to its folder, a hard
// link, a relative path, and the same path beside a save.db.lock left as a folder (which used to
// let both in). The
// second game is refused and reads nothing; the first plays on; once it closes, the other path
// opens the same store.
TEST(SqliteStoreBackend, EveryPathThatReachesTheFileMeetsTheSameLock) {
  struct Way {
    const char* name;
    // Makes the second path to `save` (inside `dir`) and returns it.
    std::function<std::filesystem::path(const std::filesystem::path& dir, const std::filesystem::path& save)> make;
    bool lockFolder = false;  // a save.db.lock folder beside the save from the start
  };
  const Way ways[] = {
      {"a symlink to the file",
       [](const auto& dir, const auto& save) {
         std::filesystem::create_directories(dir / "B");
         std::filesystem::create_symlink(save, dir / "B/save.db");
         return dir / "B/save.db";
       }},
      {"a symlink to its folder",
       [](const auto& dir, const auto& save) {
         std::filesystem::create_directory_symlink(save.parent_path(), dir / "B");
         return dir / "B/save.db";
       }},
      {"a hard link",
       [](const auto& dir, const auto& save) {
         std::filesystem::create_directories(dir / "B");
         std::filesystem::create_hard_link(save, dir / "B/save.db");
         return dir / "B/save.db";
       }},
      {"a relative path",
       [](const auto&, const auto& save) {
         return std::filesystem::relative(save, std::filesystem::current_path());
       }},
      {"the same path, beside a save.db.lock that is a folder", [](const auto&, const auto& save) { return save; },
       true},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    TempDir dir;
    const auto save = dir / "A/save.db";
    std::filesystem::create_directories(save.parent_path());
    if (way.lockFolder) std::filesystem::create_directories(save.string() + ".lock");
    auto first = Open(save);
    first->SetInt("Cash", 10);
    first->Commit();
    const std::filesystem::path other = way.make(dir.Path(), save);

    LogCapture log;
    auto backend = std::make_unique<SqliteStoreBackend>(other);
    const SqliteStoreBackend& second = *backend;
    ProgressStore refused(std::move(backend));
    EXPECT_TRUE(second.InUse());
    EXPECT_EQ(refused.GetInt("Cash", -1), -1) << "nothing was read";
    EXPECT_THAT(refused.SaveProblem(), ::testing::HasSubstr("in use by another copy of the game (process " +
                                                             std::to_string(getpid()) + ")"));
    refused.SetInt("Cash", 99);
    refused.Commit();

    first->SetInt("Cash", 11);
    first->Commit();
    EXPECT_TRUE(first->SaveProblem().empty()) << first->SaveProblem();
    first.reset();
    EXPECT_EQ(Open(other)->GetInt("Cash"), 11);
  }
}

// A lock that cannot be taken (here the process may open no more files, so the save cannot be
// opened to be locked) refuses the game with the reason, as a save in use does: unlocked, it
// could be writing beside another copy.
TEST(SqliteStoreBackend, ALockThatCannotBeTakenRefusesTheGame) {
  TempDir dir;
  const auto path = dir / "save.db";
  Open(path)->SetInt("Cash", 10);
  const std::string before = ReadFile(path);

  LogCapture log;
  std::unique_ptr<SqliteStoreBackend> backend;
  {
    // No descriptor past the lowest free one.
    const int lowestFree = dup(0);
    ASSERT_GE(lowestFree, 0);
    close(lowestFree);
    rlimit saved{};
    getrlimit(RLIMIT_NOFILE, &saved);
    rlimit none = saved;
    none.rlim_cur = static_cast<rlim_t>(lowestFree);
    setrlimit(RLIMIT_NOFILE, &none);
    backend = std::make_unique<SqliteStoreBackend>(path);
    LoadResult loaded = backend->Load();
    setrlimit(RLIMIT_NOFILE, &saved);
    EXPECT_TRUE(loaded.rows.empty());
  }
  EXPECT_TRUE(backend->InUse());
  EXPECT_FALSE(backend->IsOpen());
  EXPECT_THAT(backend->Problem(), ::testing::HasSubstr("cannot be locked for this game alone (Too many open files)"));
  EXPECT_TRUE(log.Contains("nothing was read from it or written to it"));
  backend.reset();
  EXPECT_EQ(ReadFile(path), before);
  EXPECT_EQ(Open(path)->GetInt("Cash"), 10);
}

// The sqlite3 client with the save open (idle, after a read) does not keep the game from it.
TEST(SqliteStoreBackend, AnotherProgramWithTheFileOpenDoesNotKeepTheGameFromIt) {
  TempDir dir;
  const auto path = dir / "save.db";
  // The temporary store is destroyed at the end of this statement, and that is what commits the
  // value.
  Open(path)->SetInt("Cash", 8);
  sqlite3* client = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &client), SQLITE_OK);
  // The query runs to its end inside this call, so the client keeps the file open but no longer
  // holds a read lock.
  ASSERT_EQ(sqlite3_exec(client, "SELECT count(*) FROM progress", nullptr, nullptr, nullptr), SQLITE_OK);
  {
    auto store = Open(path);
    EXPECT_EQ(store->GetInt("Cash"), 8);
    store->SetInt("Cash", 9);
    store->Commit();
    EXPECT_TRUE(store->SaveProblem().empty()) << store->SaveProblem();
  }
  sqlite3_close(client);
  // Read by a new store after both connections are closed, so the value can have come only from
  // the file.
  EXPECT_EQ(Open(path)->GetInt("Cash"), 9);
}

}  // namespace
}  // namespace fh
