// The sounds' master volume: a game window's front end takes it from the settings' sound switch,
// and the mix plays at what it was last given ("Sound" 1 is silence; back to 0 it plays again).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "app/GameFrontEnd.h"
#include "audio/ClipNames.h"
#include "app/GameSession.h"
#include "desktop/Audio.h"
#include "kinds/StoreKeys.h"
#include "platform/GameObject.h"
#include "platform/SoundSource.h"
#include "tests/support/TempDir.h"

namespace fh {
namespace {

TEST(MasterVolume, TheSoundSwitchMutesTheMixAndSwitchingBackRestoresIt) {
  std::unique_ptr<Audio> audio = Audio::Offline();
  if (!audio) GTEST_SKIP() << "OpenAL has no loopback device";
  test::TempDir dir;
  SessionOptions options;
  options.run.save.save = (dir / "save.db").string();
  GameSession session(options);
  const FrontEndOptions front = GameFrontEndOptions(options, session);
  ASSERT_TRUE(front.masterVolume);
  // A loop heard from the listener's head: a stream's water.
  auto* water = session.GetEngine().CreateObject("Water")->AddComponent<SoundSource>(clips::River(0), true);
  water->Play();
  for (const auto& [sound, audible] : std::vector<std::pair<int, bool>>{{1, false}, {0, true}, {1, false}}) {
    session.Store().Set(keys::kSound, sound);
    audio->SetMasterVolume(front.masterVolume());
    std::vector<std::int16_t> mix;
    for (int frame = 0; frame < 10; ++frame) {
      audio->Update(session.GetEngine());
      audio->Render(kSynthRate / 60, mix);
    }
    // The listener's gain changes at once; the first frame after a switch may still ramp.
    long long loud = 0;
    for (std::size_t i = mix.size() / 2; i < mix.size(); ++i) loud += std::abs(mix[i]);
    EXPECT_EQ(loud > 0, audible) << "Sound " << sound;
  }
}

}  // namespace
}  // namespace fh
