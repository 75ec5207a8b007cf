#include "platform/NavMeshFile.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "platform/Hash64.h"
#include "platform/NavMeshBuild.h"
#include "platform/NavMeshData.h"
#include "platform/RegularFile.h"

namespace fh {
namespace {

// The second format: its checksum covers the key and the length too, so a file renamed to
// another ground's key is told apart even before its data are checked. Files of the first are
// refused as another format and built again.
constexpr std::array<char, 8> kTag = {'F', 'H', 'N', 'A', 'V', 'M', 'S', '2'};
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

std::uint64_t Checksum(std::uint64_t key, const unsigned char* data, std::size_t size) {
  std::uint64_t h = Hash64Mix(kHash64Seed, kTag.data(), kTag.size());
  h = Hash64Mix(h, &key, sizeof key);
  const std::uint64_t n = size;
  h = Hash64Mix(h, &n, sizeof n);
  return Hash64Finish(Hash64Mix(h, data, size));
}

}  // namespace

std::filesystem::path NavMeshFilePath(const std::filesystem::path& folder, std::uint64_t key) {
  char name[40];
  std::snprintf(name, sizeof name, "navmesh-%016llx.bin", static_cast<unsigned long long>(key));
  return folder / name;
}

bool ReadNavMeshFile(const std::filesystem::path& folder, const NavMeshInput& input, std::vector<unsigned char>& data,
                     bool& missing, std::string& error) {
  const std::uint64_t key = input.Key();
  const std::filesystem::path path = NavMeshFilePath(folder, key);
  data.clear();
  std::string reason;
  const std::optional<std::string> bytes = ReadRegularFile(path, sizeof(Header) + kMaxData, reason, &missing);
  if (!bytes) {
    error = path.string() + " cannot be read (" + reason + ")";
    return false;
  }
  Header h{};
  if (bytes->size() < sizeof h) {
    error = path.string() + " is too short";
    return false;
  }
  std::memcpy(&h, bytes->data(), sizeof h);
  if (h.tag != kTag || h.key != key) {
    error = path.string() + " is not a navigation mesh of this build";
    return false;
  }
  const auto* body = reinterpret_cast<const unsigned char*>(bytes->data()) + sizeof h;
  const std::size_t bodySize = bytes->size() - sizeof h;
  if (h.size != bodySize || Checksum(key, body, bodySize) != h.checksum) {
    error = path.string() + " is damaged";
    return false;
  }
  // Copied into a buffer of its own first: Detour reads the data as 4-byte values.
  data.assign(body, body + bodySize);
  if (!CheckNavMeshData(data.data(), data.size(), input, reason)) {
    error = path.string() + " holds no usable navigation mesh (" + reason + ")";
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
  const Header h{kTag, key, data.size(), Checksum(key, data.data(), data.size())};
  std::string bytes(sizeof h + data.size(), '\0');
  std::memcpy(bytes.data(), &h, sizeof h);
  if (!data.empty()) std::memcpy(bytes.data() + sizeof h, data.data(), data.size());
  if (std::string reason; !WriteRegularFile(temporary, bytes, reason)) {
    error = "cannot write " + temporary.string() + " (" + reason + ")";
    return false;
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
