// The sounds' master volume: a game window's front end takes it from the settings' sound switch,
// and the mixer plays at what it was last given.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <utility>
#include <vector>

#include "app/GameFrontEnd.h"
#include "app/GameSession.h"
#include "desktop/Audio.h"
#include "kinds/StoreKeys.h"
#include "tests/support/TempDir.h"

namespace fh {
namespace {

TEST(MasterVolume, TheSoundSwitchMutesTheMixerAndSwitchingBackRestoresIt) {
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  test::TempDir dir;
  SessionOptions options;
  options.run.save.save = (dir / "save.db").string();
  GameSession session(options);
  const FrontEndOptions front = GameFrontEndOptions(options, session);
  ASSERT_TRUE(front.masterVolume);
  Audio audio;
  if (!Mix_QuerySpec(nullptr, nullptr, nullptr)) GTEST_SKIP() << "no audio device, not even SDL's dummy one";
  // "Sound" 1 is the switch off.
  for (const auto& [sound, mixer] : std::vector<std::pair<int, int>>{{1, 0}, {0, MIX_MAX_VOLUME}, {1, 0}}) {
    session.Store().Set(keys::kSound, sound);
    audio.SetMasterVolume(front.masterVolume());
    audio.Update(session.GetEngine());
    EXPECT_EQ(Mix_MasterVolume(-1), mixer) << "Sound " << sound;
  }
}

}  // namespace
}  // namespace fh
