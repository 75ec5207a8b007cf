/*
 * Draws one wolf model at several sizes and writes each picture as a PNG. WritePageIcons builds
 * the mesh once, then goes through the kIcons table, where size and margin are all that change
 * between pictures. The first failed write ends the run with 1, and icons already written stay in
 * the folder.
 */
#include "app/PageIconsCommand.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <memory>
#include <system_error>

#include "art/Portrait.h"
#include "art/PngFile.h"
#include "kinds/WolfCoats.h"
#include "scenes/Palette.h"

namespace fh {

namespace {

// The margin is the share of the side kept clear at each edge, so it means the same at every size.
struct IconFile {
  const char* name;
  int size;
  float margin;
};

// A maskable icon may be cut to a circle of 80% of its side: the head keeps a fifth clear each side.
constexpr IconFile kIcons[] = {
    {"icon-192.png", 192, 0.08f},
    {"icon-512.png", 512, 0.08f},
    {"icon-maskable-512.png", 512, 0.22f},
    {"favicon-32.png", 32, 0.04f},
};

}  // namespace

int WritePageIcons(const std::string& folder, CliContext& context) {
  std::error_code error;
  // The error_code overload doesn't throw; a folder that could not be made shows up as a failed
  // write below.
  std::filesystem::create_directories(folder, error);
  const QuadrupedParams* wolf = art::FindQuadruped(WolfCoatModel(1));
  if (!wolf) {
    context.err << "fernhollow: the grey wolf's art is missing\n";
    return 1;
  }
  const art::CreatureMesh mesh = art::BuildQuadruped(*wolf);
  for (const IconFile& icon : kIcons) {
    art::PortraitView view;
    view.size = icon.size;
    view.backdrop = kit::kPage.WithAlpha(1.0f);
    view.coat = WolfCoatOf(1).color;
    // For the maskable icon 0.22 leaves a square of 0.56 of the side, whose half-diagonal, about
    // 0.396, just fits the 0.4 radius of the 80% circle.
    view.margin = icon.margin;
    const art::PortraitImage image = art::DrawPortrait(mesh, view);
    const std::filesystem::path file = std::filesystem::path(folder) / icon.name;
    std::string problem;
    if (!WritePngFile(file, image.size, image.size, image.rgba.data(), problem)) {
      context.err << "fernhollow: could not write " << file.string() << " (" << problem << ")\n";
      return 1;
    }
  }
  context.out << "page icons written to " << folder << '\n';
  return 0;
}

void AddPageIconsCommand(CLI::App& app, CliContext& context) {
  auto folder = std::make_shared<std::string>();
  CLI::App* cmd = app.add_subcommand("page-icons", "Draw the web page's icons from the generated wolf into a folder");
  cmd->add_option("--out", *folder, "The folder the icons go to")->required();
  cmd->callback([folder, &context] { context.exitCode = WritePageIcons(*folder, context); });
}

}  // namespace fh
