// The page's navigation meshes, made at the page's build by the page's own code under Node
// (scenes/levels/LevelNavMeshes.h says why not by the host's game):
//   node fernhollow-navmeshes.js DIR
#include <cstdio>
#include <string>

#include "scenes/levels/LevelNavMeshes.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fernhollow-navmeshes DIR\n");
    return 2;
  }
  std::string error;
  const int written = fh::WriteLevelNavMeshes(argv[1], error);
  if (written < 0) {
    std::fprintf(stderr, "fernhollow-navmeshes: %s\n", error.c_str());
    return 1;
  }
  std::printf("%d navigation mesh(es) written to %s\n", written, argv[1]);
  return 0;
}
