// Two copies of the game started together on one save file, each through a path of its own: a
// symlink to the file (dangling until the first copy creates it), a hard link. Exactly one
// copy plays at a time; a copy that finds the save in use is refused before it reads or writes
// anything, and the kills of every copy that played add up in the file: none is lost.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "app/Cli.h"
#include "app/SaveFile.h"
#include "tests/support/CliRun.h"
#include "tests/support/TempDir.h"

namespace fh {
namespace {

struct CopyResult {
  int code = -1;
  std::string said;  // what it printed, out and err
};

// Starts `fernhollow autoplay` on each save path in a child process of its own, all at once,
// and waits for every one.
std::vector<CopyResult> AutoplayTogether(const std::vector<std::filesystem::path>& saves,
                                         const std::filesystem::path& dir) {
  std::vector<pid_t> children;
  for (std::size_t i = 0; i < saves.size(); ++i) {
    const pid_t child = fork();
    if (child == 0) {
      // The game's log (a refusal is said there) goes to the same file as the command's output.
      const std::filesystem::path said = dir / ("copy-" + std::to_string(i) + ".txt");
      const int fd = open(said.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0644);
      dup2(fd, STDERR_FILENO);
      std::ostringstream out, err;
      const int code = RunCli({"autoplay", "--seed", "7", "--clock", "2026-05-01 10:00", "--save",
                               saves[i].string()},
                              out, err);
      const std::string text = out.str() + err.str();
      (void)!write(fd, text.data(), text.size());
      _exit(code);
    }
    children.push_back(child);
  }
  std::vector<CopyResult> results;
  for (std::size_t i = 0; i < children.size(); ++i) {
    int status = 0;
    waitpid(children[i], &status, 0);
    CopyResult r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.said = test::ReadFile(dir / ("copy-" + std::to_string(i) + ".txt"));
    results.push_back(r);
  }
  return results;
}

int KillsReported(const std::string& said) {
  std::smatch m;
  static const std::regex done("autoplay: done: .* kills ([0-9]+)");
  return std::regex_search(said, m, done) ? std::stoi(m[1]) : -1;
}

TEST(SaveOwner, TwoCopiesOnOneSaveThroughTwoPathsKeepEveryUpdate) {
  struct Way {
    const char* name;
    // Makes B's path to A's save (which exists when `existing`).
    bool existing;
    std::function<void(const std::filesystem::path& a, const std::filesystem::path& b)> link;
  };
  const Way ways[] = {
      {"a symlink", false, [](const auto& a, const auto& b) { std::filesystem::create_symlink(a, b); }},
      {"a hard link", true, [](const auto& a, const auto& b) { std::filesystem::create_hard_link(a, b); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    test::TempDir dir;
    std::filesystem::create_directories(dir / "A");
    std::filesystem::create_directories(dir / "B");
    const auto a = dir / "A/save.db", b = dir / "B/save.db";
    if (way.existing) OpenSave(a);  // a fresh store in A, closed again
    way.link(a, b);

    const std::vector<CopyResult> copies = AutoplayTogether({a, b}, dir.Path());
    int played = 0, kills = 0;
    for (const CopyResult& c : copies) {
      if (c.code == 0) {
        ++played;
        kills += KillsReported(c.said);
      } else {
        EXPECT_EQ(c.code, 1) << c.said;
        EXPECT_THAT(c.said, ::testing::HasSubstr("in use by another copy of the game")) << c.said;
      }
    }
    EXPECT_GE(played, 1);
    EXPECT_GT(kills, 0);
    EXPECT_EQ(test::Cli({"store", "get", "HuntedAnimals", "--save", a.string()}).out, std::to_string(kills) + "\n")
        << "every kill of every copy that played is in the file";
  }
}

}  // namespace
}  // namespace fh
