#pragma once
// A named pipe put where the game expects a file. Code that opens it as a file waits for the
// pipe's other end forever (an open for reading waits for a writer, one for writing waits for a
// reader) or reads from it without end; FinishesWithin turns such a hang into a failed
// expectation instead of a test that never ends.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>

namespace fh::test {

class NamedPipe {
 public:
  explicit NamedPipe(std::filesystem::path path) : path_(std::move(path)) {
    made_ = mkfifo(path_.c_str(), 0600) == 0;
    // A write into the pipe once the test's end is gone must not end the test process.
    previous_ = signal(SIGPIPE, SIG_IGN);
  }
  ~NamedPipe() {
    if (readEnd_ >= 0) close(readEnd_);
    unlink(path_.c_str());
    signal(SIGPIPE, previous_);
  }
  NamedPipe(const NamedPipe&) = delete;
  NamedPipe& operator=(const NamedPipe&) = delete;

  bool Made() const { return made_; }
  const std::filesystem::path& Path() const { return path_; }

  // Runs `f` on a thread of its own; true when it returned within `limit`. Otherwise both ends of
  // the pipe are opened, which lets an open waiting on it go on (a reader then finds it empty),
  // and `f` is waited for before false is returned.
  bool FinishesWithin(std::chrono::milliseconds limit, const std::function<void()>& f) {
    std::future<void> done = std::async(std::launch::async, f);
    if (done.wait_for(limit) == std::future_status::ready) return true;
    if (readEnd_ < 0) readEnd_ = open(path_.c_str(), O_RDONLY | O_NONBLOCK);
    const int writeEnd = open(path_.c_str(), O_WRONLY | O_NONBLOCK);
    if (writeEnd >= 0) close(writeEnd);
    done.wait();
    return false;
  }

 private:
  std::filesystem::path path_;
  bool made_ = false;
  int readEnd_ = -1;  // kept open while the pipe lives: a writer let through may still write
  sighandler_t previous_ = SIG_DFL;
};

}  // namespace fh::test
