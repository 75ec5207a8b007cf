#pragma once
// Navigation meshes kept on disk, one file per build input: "navmesh-<key>.bin" in a folder the
// application chooses (beside the save), so a second launch loads the level's mesh instead of
// building it again.
//
// A file holds a header (format tag, the input's key, the data's length and a checksum of all
// three and the data) and Detour's mesh data. The folder is anyone's to write in, so a file is
// read as untrusted input: a regular file of a bounded size only, its header matched to the
// input's key, and its mesh data checked through and through (CheckNavMeshData) against the
// file's size and against the ground and agent it must be for, before Detour sees it. Anything
// that does not match is refused with the reason, and the caller builds afresh and overwrites
// it.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace fh {

struct NavMeshInput;

std::filesystem::path NavMeshFilePath(const std::filesystem::path& folder, std::uint64_t key);

// False with the reason when there is no usable file for `input` (input.Key() names it);
// `missing` tells a file that is simply not there (no log needed) from one that is unusable.
bool ReadNavMeshFile(const std::filesystem::path& folder, const NavMeshInput& input, std::vector<unsigned char>& data,
                     bool& missing, std::string& error);

// Writes through a temporary file and a rename, so a reader never sees half a file.
bool WriteNavMeshFile(const std::filesystem::path& folder, std::uint64_t key, const std::vector<unsigned char>& data,
                      std::string& error);

}  // namespace fh
