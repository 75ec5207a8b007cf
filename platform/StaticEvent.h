#pragma once
// A class-level event (the hunt's `Move`, the water's `Water`): a list of subscribers called in
// subscription order on each raise. A raise walks the list it started with: adding or removing
// while the event is being raised replaces the list with a changed copy, so a subscriber may add
// or remove others (or itself) and those changes take effect from the next raise. Outside a raise
// the list is changed in place.
//
// Subscribers are member functions bound to an object; the same pair subscribed twice is called
// twice, and a removal drops the last matching entry.
//
// Consecutive subscribers bound to the same method of the same class are called from one loop,
// with no indirect call per subscriber. A subscriber may also carry a `call` of its own that
// takes over a whole run of the entries that share it (the hunt's animals hand their run of
// `Move` to the pass over their packed data, hunt/AnimalSystem).
#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

namespace fh {

template <class... Args>
class StaticEvent {
 public:
  // `call` calls this entry and those after it that share its `call` (at most `count` in all),
  // in order, and returns how many it called (at least this one).
  struct Subscriber {
    void* target = nullptr;
    std::size_t (*call)(const Subscriber* first, std::size_t count, Args...) = nullptr;
    bool operator==(const Subscriber& o) const { return target == o.target && call == o.call; }
  };

  template <auto Method, class T>
  static Subscriber Bind(T* target) {
    return {target, &CallRun<Method, T>};
  }

  template <auto Method, class T>
  void Add(T* target) { Add(Bind<Method>(target)); }
  template <auto Method, class T>
  void Remove(T* target) { Remove(Bind<Method>(target)); }

  void Add(Subscriber s) { Writable().push_back(s); }

  void Remove(Subscriber s) {
    if (!list_) return;
    auto it = std::find(list_->rbegin(), list_->rend(), s);
    if (it == list_->rend()) return;
    const auto index = std::distance(it, list_->rend()) - 1;
    std::vector<Subscriber>& list = Writable();
    list.erase(list.begin() + index);
    if (list.empty()) list_.reset();
  }

  void Raise(Args... args) const {
    const std::shared_ptr<std::vector<Subscriber>> snapshot = list_;
    if (!snapshot) return;
    const Subscriber* const list = snapshot->data();
    const std::size_t n = snapshot->size();
    for (std::size_t i = 0; i < n;) i += list[i].call(list + i, n - i, args...);
  }

  bool HasSubscribers() const { return list_ != nullptr; }
  std::size_t Count() const { return list_ ? list_->size() : 0; }
  void Clear() { list_.reset(); }

 private:
  // One loop over a run of subscribers of the same method and class, calling the method
  // directly.
  template <auto Method, class T>
  static std::size_t CallRun(const Subscriber* first, std::size_t count, Args... args) {
    std::size_t i = 0;
    do {
      (static_cast<T*>(first[i].target)->*Method)(args...);
      ++i;
    } while (i < count && first[i].call == &CallRun<Method, T>);
    return i;
  }

  // The list to change: this one when no raise is walking it, otherwise a copy that replaces it
  // (the raise keeps walking the list it started with).
  std::vector<Subscriber>& Writable() {
    if (!list_) {
      list_ = std::make_shared<std::vector<Subscriber>>();
    } else if (list_.use_count() > 1) {
      list_ = std::make_shared<std::vector<Subscriber>>(*list_);
    }
    return *list_;
  }

  std::shared_ptr<std::vector<Subscriber>> list_;
};

}  // namespace fh
