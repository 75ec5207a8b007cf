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
// - Commit() hands the keys written since the last commit to the backend in one transaction. The
//   engine calls it at the end of every frame; the destructor calls it once more (exit). A failed
//   commit keeps those keys pending, so the next commit offers them again.
// Not thread-safe: every call comes from the frame thread.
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

  // Reads and number writes are defined inline below: they are the frame's hot path.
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

  bool HasUncommitted() const { return !pending_.empty(); }
  // Writes the keys written since the last commit in one transaction; no-op when there are none.
  void Commit();
  // Commits that wrote something, since the store was opened: a front end that copies the medium
  // elsewhere (the web page's browser storage) copies it when this moves.
  std::uint64_t Commits() const { return commits_; }
  // True when the medium held no progress when this store was opened (the fresh store is seeded).
  bool IsFresh() const { return fresh_; }

 private:
  struct Slot {
    StoreValue value;
    bool pending = false;  // written since the last commit, and listed in pending_
  };
  using Map = StringMap<Slot>;  // find() takes a string_view without building a std::string

  // The slot for `key`, created (holding int 0) on first write; marked pending.
  StoreValue& Write(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) [[unlikely]]
      it = Insert(key);
    if (!it->second.pending) {
      it->second.pending = true;
      pending_.push_back(&*it);
    }
    return it->second.value;
  }
  Map::iterator Insert(std::string_view key);

  Map values_;
  // Entries written since the last commit. Node pointers stay valid across rehashing.
  std::vector<Map::value_type*> pending_;
  // Scratch for Commit, kept to avoid an allocation per frame.
  std::vector<std::pair<std::string_view, const StoreValue*>> commitRows_;
  std::unique_ptr<StoreBackend> backend_;
  bool fresh_ = true;
  std::uint64_t commits_ = 0;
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
  StoreValue& v = Write(key);
  if (v.type == StoreType::String) [[unlikely]]
    v.s.clear();
  v.type = StoreType::Int;
  v.i = value;
  v.f = 0.0f;
}

inline void ProgressStore::SetFloat(std::string_view key, float value) {
  StoreValue& v = Write(key);
  if (v.type == StoreType::String) [[unlikely]]
    v.s.clear();
  v.type = StoreType::Float;
  v.i = 0;
  v.f = value;
}

}  // namespace fh
