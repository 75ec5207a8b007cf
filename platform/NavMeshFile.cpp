/*
 * Stores a mesh as a fixed header followed by the raw data, and loads it back. Reading checks the
 * header before sizing the buffer and the checksum after filling it, and succeeds only if both
 * agree. Writing completes a temporary file beside the target, then renames it into place.
 */
#include "platform/NavMeshFile.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

#include "platform/Hash64.h"

namespace fh {
namespace {

constexpr std::array<char, 8> kTag = {'F', 'H', 'N', 'A', 'V', 'M', 'S', '1'};
// A mesh of a 512 x 512 ground is a few megabytes; anything far past that is not ours.
constexpr std::uint64_t kMaxData = 64ull << 20;

// Copied to and from disk as raw bytes in the machine's own byte order: four 8-byte fields, 32
// bytes without padding. A change of layout needs a new kTag so that older files are refused.
struct Header {
  std::array<char, 8> tag;
  std::uint64_t key;
  std::uint64_t size;
  std::uint64_t checksum;
};

std::uint64_t Checksum(const std::vector<unsigned char>& data) {
  return Hash64Finish(Hash64MixVector(kHash64Seed, data));
}

}  // namespace

std::filesystem::path NavMeshFilePath(const std::filesystem::path& folder, std::uint64_t key) {
  char name[40];
  std::snprintf(name, sizeof name, "navmesh-%016llx.bin", static_cast<unsigned long long>(key));
  return folder / name;
}

bool ReadNavMeshFile(const std::filesystem::path& folder, std::uint64_t key, std::vector<unsigned char>& data,
                     bool& missing, std::string& error) {
  const std::filesystem::path path = NavMeshFilePath(folder, key);
  std::error_code ec;
  // If the existence test itself fails, that also counts as missing and leaves no error text.
  missing = !std::filesystem::exists(path, ec);
  if (missing) return false;
  std::ifstream in(path, std::ios::binary);
  Header h{};
  if (!in.read(reinterpret_cast<char*>(&h), sizeof h)) {
    error = path.string() + " is too short";
    return false;
  }
  // The size is checked before the resize, so a corrupt length cannot demand a huge allocation.
  if (h.tag != kTag || h.key != key || h.size == 0 || h.size > kMaxData) {
    error = path.string() + " is not a navigation mesh of this build";
    return false;
  }
  data.resize(static_cast<std::size_t>(h.size));
  if (!in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(h.size)) ||
      Checksum(data) != h.checksum) {
    error = path.string() + " is damaged";
    data.clear();
    return false;
  }
  return true;
}

bool WriteNavMeshFile(const std::filesystem::path& folder, std::uint64_t key, const std::vector<unsigned char>& data,
                      std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::filesystem::path path = NavMeshFilePath(folder, key);
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  {
    // The enclosing block closes the stream before the rename, since Windows normally refuses to
    // rename an open file.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    const Header h{kTag, key, data.size(), Checksum(data)};
    out.write(reinterpret_cast<const char*>(&h), sizeof h);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    // Flushing brings a late write error, such as a full disk, into the test below; the destructor
    // would swallow it.
    out.flush();
    if (!out) {
      error = "cannot write " + temporary.string();
      out.close();
      std::filesystem::remove(temporary, ec);
      return false;
    }
  }
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    error = "cannot rename " + temporary.string() + " to " + path.string() + ": " + ec.message();
    std::filesystem::remove(temporary, ec);
    return false;
  }
  return true;
}

}  // namespace fh
