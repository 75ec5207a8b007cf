#pragma once
// Every hunt level's navigation mesh, built as the level's first frame builds it and written as
// the disk cache keeps it (platform/NavMeshFile.h), for a game that ships the meshes instead of
// building them in play: the web page carries them in its data, since it has no thread to build
// on and a build in the frame stalls its first hunt. Levels on the same ground share one mesh.
//
// A mesh file is named by the hash of its input bit for bit, and another build's sin and cos
// round the ground and the scenery's places differently, so the meshes must be made by the build
// that loads them (the page's own code, run by Node at the page's build: web/NavMeshMaker.cpp).
#include <filesystem>
#include <string>

namespace fh {

// The number of meshes written into `folder` (made when missing), or -1 with the reason.
int WriteLevelNavMeshes(const std::filesystem::path& folder, std::string& error);

}  // namespace fh
