/*
 * Makes a uniquely named directory on construction, hands out paths inside it and deletes it on
 * destruction; two helpers read and write whole files as raw bytes.
 */
#pragma once
// A fresh directory under the system's temp folder, removed with everything in it at the end of
// the test.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fh::test {

class TempDir {
 public:
  TempDir() {
    // mkdtemp writes the chosen name over the six X's, so it needs this writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "fernhollow-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    path_ = pattern;
  }
  ~TempDir() {
    // With an error_code, remove_all reports file system errors here instead of throwing from the
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

inline std::string ReadFile(const std::filesystem::path& path) {
  // A file that can't be opened reads as an empty string.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace fh::test
