#pragma once
// What a front end makes at start that the web page's build makes ahead and ships in its data,
// because under a phone's CPU making it is a long task at the page's start: the UI's font atlases
// (UiRenderer::WriteFontAtlases) and the landscape's two pictures (the ground's detail and the
// clouds, art/LandscapeArt). One folder holds them; FrontEndOptions::madeAhead names it.
#include <filesystem>
#include <string>

#include "art/Textures.h"

namespace fh {

// Everything above into `folder` (made when missing); false with the reason.
bool WriteMadeAhead(const std::filesystem::path& folder, std::string& reason);

// The landscape's pictures from `folder`; false with the reason when either is not there or not
// a picture of this build (the caller then makes them).
bool LoadLandscapePictures(const std::filesystem::path& folder, art::PixelBuffer& groundDetail,
                           art::PixelBuffer& clouds, std::string& reason);

}  // namespace fh
