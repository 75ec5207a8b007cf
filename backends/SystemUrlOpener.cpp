#include "backends/SystemUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/Log.h"

extern char** environ;

namespace fh {

SystemUrlOpener::SystemUrlOpener(const StoreLinks& links, std::string program)
    : links_(links), program_(std::move(program)) {}

bool SystemUrlOpener::Open(std::string_view address) {
  if (!links_.IsLink(address)) {
    Log("UrlOpener: refused to open '" + std::string(address) + "': it is not one of the configured store links");
    return false;
  }
  std::string arg(address);
  char* argv[] = {program_.data(), arg.data(), nullptr};
  pid_t pid = 0;
  const int err = posix_spawnp(&pid, program_.c_str(), nullptr, nullptr, argv, environ);
  if (err != 0) {
    Log("UrlOpener: could not start '" + program_ + "' for '" + arg + "': " + std::strerror(err));
    return false;
  }
  // The opener is not waited for by the frame; a helper thread reaps it so no zombie is left,
  // and counts an opener that could not open the address.
  std::thread([pid, failed = failed_, program = program_, arg] {
    int status = 0;
    pid_t done = 0;
    while ((done = waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
    }
    if (done == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0) return;
    failed->fetch_add(1);
    Log("UrlOpener: '" + program + "' could not open '" + arg + "' (" +
        (done == pid && WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status)) : std::string("ended abnormally")) +
        ")");
  }).detach();
  return true;
}

}  // namespace fh
