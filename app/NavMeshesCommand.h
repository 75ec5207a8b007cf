#pragma once
// `fernhollow navmeshes --out DIR`: every hunt level's navigation mesh into a folder, as a game
// that ships them needs them (scenes/levels/LevelNavMeshes.h); a later launch given that folder
// as its disk cache, or as the shipped meshes, loads instead of building.
#include "app/CliContext.h"

namespace CLI {
class App;
}

namespace fh {

void AddNavMeshesCommand(CLI::App& app, CliContext& context);

}  // namespace fh
