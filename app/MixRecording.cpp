/*
 * Renders the game's sound in step with its frames and holds it in memory until it is saved. Start
 * makes the offline device or gives up with a reason, Frame has it render into samples_, and Save
 * turns the whole of samples_ into one WAV file. The session is held by reference, so it must
 * outlive the recording.
 */
#include "app/MixRecording.h"

#include <cmath>

#include "app/GameFrontEnd.h"
#include "app/GameSession.h"
#include "desktop/Audio.h"
#include "platform/RegularFile.h"

namespace fh {

namespace {
void PutLe(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xffu));
}
}  // namespace

std::string WavBytes(const std::vector<std::int16_t>& interleaved, int rate) {
  const auto data = static_cast<std::uint32_t>(interleaved.size() * sizeof(std::int16_t));
  std::string out = "RIFF";
  // The RIFF size leaves out its own field and the tag before it: 44 header bytes less 8, plus the
  // samples.
  PutLe(out, 36 + data, 4);
  out += "WAVEfmt ";
  PutLe(out, 16, 4);
  PutLe(out, 1, 2);  // PCM
  PutLe(out, 2, 2);  // stereo
  PutLe(out, static_cast<std::uint32_t>(rate), 4);
  PutLe(out, static_cast<std::uint32_t>(rate) * 4, 4);
  PutLe(out, 4, 2);
  PutLe(out, 16, 2);
  out += "data";
  PutLe(out, data, 4);
  out.reserve(out.size() + data);
  for (std::int16_t s : interleaved) PutLe(out, static_cast<std::uint16_t>(s), 2);
  return out;
}

std::unique_ptr<MixRecording> MixRecording::Start(GameSession& session, std::ostream& err) {
  std::unique_ptr<Audio> audio = Audio::Offline();
  if (!audio) {
    err << "fernhollow: no offline mix: OpenAL has no loopback device\n";
    return nullptr;
  }
  return std::unique_ptr<MixRecording>(new MixRecording(session, std::move(audio)));
}

MixRecording::MixRecording(GameSession& session, std::unique_ptr<Audio> audio)
    : session_(session), audio_(std::move(audio)) {}

// Defined here, where Audio is a complete type; the header only declares it, and unique_ptr needs
// the full type to delete it.
MixRecording::~MixRecording() = default;

void MixRecording::Frame(float dt) {
  ApplyVolumes(session_, *audio_);
  audio_->Update(session_.GetEngine());
  // Whole sample frames up to the game's time, so the mix never drifts from it.
  const auto before = static_cast<long long>(std::llround(seconds_ * kSynthRate));
  seconds_ += dt;
  // Rounding the running total, not each dt, stops errors adding up: at 1000 samples a second and
  // dt 1/60, three frames take 17, 16 and 17, which is 50, not 51.
  const auto after = static_cast<long long>(std::llround(seconds_ * kSynthRate));
  audio_->Render(static_cast<int>(after - before), samples_);
}

bool MixRecording::Save(const std::filesystem::path& file, std::ostream& err) const {
  std::string reason;
  if (WriteRegularFile(file, WavBytes(samples_, kSynthRate), reason)) return true;
  err << "fernhollow: cannot write the mix to " << file.string() << ": " << reason << '\n';
  return false;
}

}  // namespace fh
