#pragma once
// The persistent key-value store every behaviour reads and writes progress through.
//
// Contract:
// - Keys are compared exactly (case-sensitive). Each key holds one value of one type; a write
//   creates or replaces it (type included). No key is ever deleted.
// - Reads and writes are in memory on the frame thread: a read never touches the disk and never
//   allocates (GetString returns a copy, so it allocates for long strings); a write is visible to
//   every later read at once.
// - A read of an absent key, or of a key that holds another type, returns the read's default.
// - A write that leaves a key as it was (same type, same value) changes nothing and is not
//   committed.
// - Writes reach the backend in batches, one transaction each. EndFrame (the engine calls it at
//   the end of every frame) commits at once when an int or string key changed (balances,
//   ownership, levels, claims, settings: every such key is an int or a string), and otherwise
//   lets changed floats (the distance points, written every frame a finger drags the stick)
//   gather for up to kCoalesceSeconds, so a dragged stick makes a few commits a second, not one
//   a frame. EndFrame never waits: while the backend is busy with its own upkeep
//   (StoreBackend::ReadyToCommit) the writes wait for a later frame. Commit() commits everything
//   now, waiting if it must (focus lost, scene change, tools); the destructor calls it once more
//   (exit).
// - A failed commit keeps its keys pending and SaveProblem() says why; EndFrame tries again every
//   kRetrySeconds (never every frame), and a later success clears the problem.
// Not thread-safe: every call comes from the frame thread.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/StoreBackend.h"
#include "platform/StoreKey.h"
#include "platform/StoreValue.h"
#include "platform/StringMap.h"

namespace fh {

class ProgressStore {
 public:
  // Memory only: nothing outlives the object (tests, tools). IsFresh() is true.
  ProgressStore();
  // Loads every row of the backend at once.
  explicit ProgressStore(std::unique_ptr<StoreBackend> backend);
  ~ProgressStore();
  ProgressStore(const ProgressStore&) = delete;
  ProgressStore& operator=(const ProgressStore&) = delete;

  // The game reads and writes through typed keys (kinds/StoreKeys.h): the key gives the type and
  // the default. A write takes exactly the key's type (a string key: anything that is a
  // string_view), so an int written to a float key does not compile.
  template <class Name>
  int Get(const StoreKey<int, Name>& key) const { return GetInt(key.name, key.defaultValue); }
  template <class Name>
  float Get(const StoreKey<float, Name>& key) const { return GetFloat(key.name, key.defaultValue); }
  template <class Name>
  std::string Get(const StoreKey<std::string, Name>& key) const { return GetString(key.name, key.defaultValue); }

  template <class Name, std::same_as<int> V>
  void Set(const StoreKey<int, Name>& key, V value) { SetInt(key.name, value); }
  template <class Name, std::same_as<float> V>
  void Set(const StoreKey<float, Name>& key, V value) { SetFloat(key.name, value); }
  template <class Name>
  void Set(const StoreKey<std::string, Name>& key, std::string_view value) { SetString(key.name, value); }

  // The same by name, for the store tools, the backends' tests and the benchmarks; game code
  // uses the typed keys. Reads and number writes are defined inline below: they are the frame's
  // hot path.
  int GetInt(std::string_view key) const { return GetInt(key, 0); }  // 0 when absent
  int GetInt(std::string_view key, int def) const;
  float GetFloat(std::string_view key, float def = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view def = {}) const;

  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  // Tools only (store dump/get): the stored value of any type, or nullptr.
  const StoreValue* Find(std::string_view key) const;
  // Tools only: every key and value, sorted by key.
  std::vector<std::pair<std::string, StoreValue>> Entries() const;

  // How long changed floats may wait for their commit, and how long after a failed commit the
  // next attempt waits, in seconds of real time.
  static constexpr double kCoalesceSeconds = 0.5;
  static constexpr double kRetrySeconds = 1.0;

  bool HasUncommitted() const { return !pending_.empty(); }
  // The end of a frame at `realSeconds` (a clock that never runs backwards): commits when the
  // rules above say so.
  void EndFrame(double realSeconds);
  // Writes the keys written since the last commit in one transaction; no-op when there are none.
  void Commit();
  // Commits that wrote something, since the store was opened: a front end that copies the medium
  // elsewhere (the web page's browser storage) copies it when this moves.
  std::uint64_t Commits() const { return commits_; }
  // Asks the backend to fold its journal into the file, without waiting (StoreBackend).
  void Checkpoint();
  // Why progress is not being saved, for the player; empty while it is: a failed commit's reason,
  // else the copy problem a front end that copies the medium elsewhere reported (the web page's
  // browser storage refused a copy; the front end retries it and clears the problem on success).
  const std::string& SaveProblem() const { return problem_.empty() ? copyProblem_ : problem_; }
  void SetCopyProblem(std::string problem) { copyProblem_ = std::move(problem); }
  // True when the medium held no progress when this store was opened (the fresh store is seeded).
  bool IsFresh() const { return fresh_; }

 private:
  struct Slot {
    StoreValue value;
    bool pending = false;  // written since the last commit, and listed in pending_
  };
  using Map = StringMap<Slot>;  // find() takes a string_view without building a std::string

  // The slot for `key` when a write of `type` would change it (created, holding int 0, on first
  // write), marked pending; nullptr when it already holds this value. `urgent` writes make the
  // next EndFrame commit.
  template <class Same>
  StoreValue* Write(std::string_view key, bool urgent, Same holdsValue) {
    auto it = values_.find(key);
    if (it == values_.end()) [[unlikely]] {
      it = Insert(key);
    } else if (holdsValue(it->second.value)) {
      return nullptr;
    }
    urgent_ = urgent_ || urgent;
    if (!it->second.pending) {
      it->second.pending = true;
      pending_.push_back(&*it);
    }
    return &it->second.value;
  }
  Map::iterator Insert(std::string_view key);
  bool CommitNow();

  Map values_;
  // Entries written since the last commit. Node pointers stay valid across rehashing.
  std::vector<Map::value_type*> pending_;
  // Scratch for Commit, kept to avoid an allocation per frame.
  std::vector<std::pair<std::string_view, const StoreValue*>> commitRows_;
  std::unique_ptr<StoreBackend> backend_;
  bool fresh_ = true;
  std::uint64_t commits_ = 0;
  bool urgent_ = false;          // a pending write changed an int or a string
  double deferredSince_ = -1.0;  // when EndFrame first saw the pending floats (-1: not yet)
  double retryAt_ = 0.0;         // EndFrame makes no attempt before this, after a failure
  std::string problem_;
  std::string copyProblem_;
};

inline int ProgressStore::GetInt(std::string_view key, int def) const {
  auto it = values_.find(key);
  return it != values_.end() && it->second.value.type == StoreType::Int ? it->second.value.i : def;
}

inline float ProgressStore::GetFloat(std::string_view key, float def) const {
  auto it = values_.find(key);
  return it != values_.end() && it->second.value.type == StoreType::Float ? it->second.value.f : def;
}

inline void ProgressStore::SetInt(std::string_view key, int value) {
  StoreValue* v =
      Write(key, /*urgent=*/true, [value](const StoreValue& old) { return old.type == StoreType::Int && old.i == value; });
  if (!v) return;
  if (v->type == StoreType::String) [[unlikely]]
    v->s.clear();
  v->type = StoreType::Int;
  v->i = value;
  v->f = 0.0f;
}

inline void ProgressStore::SetFloat(std::string_view key, float value) {
  // Compared as ==: a NaN never equals the old value, so it is always written.
  StoreValue* v = Write(key, /*urgent=*/false,
                        [value](const StoreValue& old) { return old.type == StoreType::Float && old.f == value; });
  if (!v) return;
  if (v->type == StoreType::String) [[unlikely]]
    v->s.clear();
  v->type = StoreType::Float;
  v->i = 0;
  v->f = value;
}

}  // namespace fh
