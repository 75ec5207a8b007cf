#pragma once
// A full disk, unprivileged: while it lives, no file of this process can grow past `bytes`
// (RLIMIT_FSIZE; a write across the limit is cut short, the next fails with EFBIG, and the
// SIGXFSZ the kernel sends is ignored). Writes within a file's first `bytes` still succeed.
#include <signal.h>
#include <sys/resource.h>

namespace fh::test {

class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, previous_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  sighandler_t previous_ = SIG_DFL;
};

}  // namespace fh::test
