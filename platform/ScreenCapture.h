#pragma once
// The front end's screenshot, as a behaviour asks for it. A request made during a frame is
// carried out once that frame has been drawn. Headless runs have no capture service (the
// registry returns nullptr), so a request there is skipped.
#include <string>

namespace fh {

class ScreenCapture {
 public:
  virtual ~ScreenCapture() = default;
  // Saves the drawn frame as `fileName` (a plain file name, no folders) in the save file's
  // folder, each side scaled by `scale` (values below 1 count as 1).
  virtual void CaptureScreenshot(const std::string& fileName, int scale) = 0;
};

}  // namespace fh
