#pragma once
// The run's sound recorded offline (`--audio-out FILE.wav` of `headless` and `script`): after
// each frame of the game, that frame's stretch of the mix, made by the front end's own Audio on
// OpenAL Soft's loopback device from the scene's sources, the listener at the scene's view and
// the master volume from the settings' sound switch, as a game window plays it. The same run
// gives the same samples. Save writes 16-bit stereo PCM at kSynthRate as a WAV file.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace fh {

class Audio;
class GameSession;

class MixRecording {
 public:
  // Null, with the reason on `err`, when there is no loopback device.
  static std::unique_ptr<MixRecording> Start(GameSession& session, std::ostream& err);
  ~MixRecording();

  // After the session stepped `dt` seconds.
  void Frame(float dt);
  const std::vector<std::int16_t>& Samples() const { return samples_; }
  // False with the reason on `err` when the file cannot be written.
  bool Save(const std::filesystem::path& file, std::ostream& err) const;

 private:
  MixRecording(GameSession& session, std::unique_ptr<Audio> audio);
  GameSession& session_;
  std::unique_ptr<Audio> audio_;
  double seconds_ = 0.0;
  std::vector<std::int16_t> samples_;
};

// 16-bit stereo PCM at `rate` as the bytes of a WAV file.
std::string WavBytes(const std::vector<std::int16_t>& interleaved, int rate);

}  // namespace fh
