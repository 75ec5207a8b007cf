#pragma once
// The front end's screenshot, as a behaviour asks for it. A request made during a frame is
// carried out once that frame has been drawn, and its outcome is kept for the asker to collect
// on a later frame. Headless runs have no capture service (the registry returns nullptr), so a
// request there is skipped.
#include <string>

namespace fh {

class ScreenCapture {
 public:
  enum class Outcome {
    Waiting,  // its frame has not been drawn yet
    Saved,    // the whole file is on disk
    Failed,   // nothing usable was saved (the file name refused, or the file not written in full)
  };

  virtual ~ScreenCapture() = default;
  // Saves the drawn frame as `fileName` (a plain file name, no folders) in the save file's
  // folder, each side scaled by `scale` (values below 1 count as 1).
  virtual void CaptureScreenshot(const std::string& fileName, int scale) = 0;
  // What became of the request for `fileName`. A finished outcome is told once and then
  // forgotten; a name never asked for reads Failed. `problem` gets the reason of a failure.
  virtual Outcome TakeOutcome(const std::string& fileName, std::string& problem) = 0;
};

}  // namespace fh
