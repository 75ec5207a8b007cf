/*
 * Serves saved values from an in-memory map and writes changed entries back through an optional
 * backend. Loading fills the map once; after that, changed entries wait in pending_ and go out
 * together in one commit. EndFrame picks the moment, while Commit and the destructor write at
 * once. pending_ holds pointers to map entries, so an entry must not be erased while it waits.
 */
#include "platform/ProgressStore.h"

#include <algorithm>

namespace fh {

ProgressStore::ProgressStore() = default;

// The backend must not be null here. Loaded slots start as not pending because they are already
// stored, and if a key occurs twice the later row wins.
ProgressStore::ProgressStore(std::unique_ptr<StoreBackend> backend) : backend_(std::move(backend)) {
  LoadResult loaded = backend_->Load();
  fresh_ = loaded.created;
  problem_ = backend_->Problem();
  values_.reserve(loaded.rows.size() + 16);
  for (auto& [key, value] : loaded.rows) values_.insert_or_assign(std::move(key), Slot{std::move(value), false});
}

ProgressStore::~ProgressStore() { Commit(); }

// A value of another type counts as absent and is not converted.
std::string ProgressStore::GetString(std::string_view key, std::string_view def) const {
  auto it = values_.find(key);
  if (it == values_.end() || it->second.value.type != StoreType::String) return std::string(def);
  return it->second.value.s;
}

ProgressStore::Map::iterator ProgressStore::Insert(std::string_view key) {
  // An existing key keeps its value, since emplace does not overwrite.
  return values_.emplace(std::string(key), Slot{}).first;
}

void ProgressStore::SetString(std::string_view key, std::string_view value) {
  StoreValue* v = Write(key, /*urgent=*/true,
                        [value](const StoreValue& old) { return old.type == StoreType::String && old.s == value; });
  if (!v) return;
  v->type = StoreType::String;
  // The number fields are reset so nothing of an earlier type lingers.
  v->i = 0;
  v->f = 0.0f;
  v->s.assign(value);
}

const StoreValue* ProgressStore::Find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second.value;
}

std::vector<std::pair<std::string, StoreValue>> ProgressStore::Entries() const {
  std::vector<std::pair<std::string, StoreValue>> out;
  out.reserve(values_.size());
  for (const auto& [key, slot] : values_) out.emplace_back(key, slot.value);
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return out;
}

void ProgressStore::EndFrame(double realSeconds) {
  if (pending_.empty() || realSeconds < retryAt_) return;
  if (!urgent_) {
    // The wait runs from the first deferred frame, and later changes do not extend it: seen at 10,
    // a change is due once the clock reaches 10 + kCoalesceSeconds. Urgent changes skip this, but
    // not the retry wait.
    if (deferredSince_ < 0.0) deferredSince_ = realSeconds;
    if (realSeconds - deferredSince_ < kCoalesceSeconds) return;
  }
  if (backend_ && !backend_->ReadyToCommit()) return;  // a later frame
  if (!CommitNow()) retryAt_ = realSeconds + kRetrySeconds;
}

void ProgressStore::Commit() { CommitNow(); }

// True also when nothing was pending. Without a backend, entries are simply marked as done.
bool ProgressStore::CommitNow() {
  if (pending_.empty()) return true;
  if (backend_) {
    commitRows_.clear();
    // The rows point into the map instead of copying values.
    for (const Map::value_type* entry : pending_) commitRows_.emplace_back(entry->first, &entry->second.value);
    const bool ok = backend_->Commit(commitRows_);
    problem_ = ok ? std::string() : backend_->Problem();
    if (!ok && problem_.empty()) problem_ = "the save file could not be written";
    // On failure the entries stay pending and go out with the next commit.
    if (!ok) return false;
  }
  // Flags are cleared through the list, so this must come before the list is emptied.
  for (Map::value_type* entry : pending_) entry->second.pending = false;
  pending_.clear();
  ++commits_;
  urgent_ = false;
  deferredSince_ = -1.0;
  retryAt_ = 0.0;
  return true;
}

void ProgressStore::Checkpoint() {
  if (backend_) backend_->Checkpoint();
}

}  // namespace fh
