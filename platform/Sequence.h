#pragma once
// Timed sequences: a behaviour's handler written as a C++20 coroutine returning fh::Sequence,
// whose steps are separated by waits in game time:
//
//   fh::Sequence FirstLoadingActive() {
//     FirstLoad->SetActive(true);
//     co_await fh::Wait(2.0f);          // game seconds; scale 0 holds it
//     ...
//     co_await fh::WaitUntil([&] { return request.Done(); });
//   }
//   StartSequence(FirstLoadingActive());
//
// The engine resumes a waiting sequence in the frame's sequence step, once per frame at most.
// Only Behaviour::StartSequence may start one; a Sequence that is never started does nothing.
#include <coroutine>
#include <functional>
#include <type_traits>
#include <utility>

namespace fh {

class Engine;

class Sequence {
 public:
  struct promise_type {
    enum class WaitKind { None, Until, Predicate };
    Engine* engine = nullptr;
    WaitKind kind = WaitKind::None;
    double until = 0.0;
    std::function<bool()> predicate;

    Sequence get_return_object() { return Sequence{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() {
    if (handle_) handle_.destroy();
  }

  Handle Release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

// Waits this many seconds of game time (a wait of 0 resumes on the next frame).
struct Wait {
  // A constructor of its own: `Wait(1.5f)` then reads the same to every compiler (clang 14 has
  // no parenthesized aggregate initialisation).
  explicit Wait(float s) noexcept : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

// Waits until the predicate holds; it is tested once per frame, first on the next frame.
//
// The predicate must capture by reference (or capture only trivially destructible values):
// g++ 12 destroys the temporaries of a co_await expression twice, so neither the awaiter nor
// the lambda may own anything. The awaiter hands its predicate to the sequence when it suspends.
class WaitUntil {
 public:
  template <class F>
  explicit WaitUntil(F predicate) : predicate_(new std::function<bool()>(std::move(predicate))) {
    static_assert(std::is_trivially_destructible_v<F>,
                  "capture by reference: a co_await temporary must not own anything (g++ 12)");
  }
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) {
    h.promise().kind = Sequence::promise_type::WaitKind::Predicate;
    h.promise().predicate = std::move(*predicate_);
    delete predicate_;
    predicate_ = nullptr;
  }
  void await_resume() const noexcept {}

 private:
  std::function<bool()>* predicate_;  // owned until await_suspend
};

// Waits for the next frame's sequence step.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const { Wait{0.0f}.await_suspend(h); }
  void await_resume() const noexcept {}
};

}  // namespace fh
