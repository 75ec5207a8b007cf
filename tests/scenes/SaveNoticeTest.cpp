// The notice across the top of every scene while progress cannot be saved.
#include <gtest/gtest.h>

#include <string>

#include "app/GameSession.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "progress/SaveNotice.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/StepUntil.h"
#include "tests/support/TempDir.h"

namespace fh {
namespace {

// A session on a disk that fills up mid-run: the banner comes up with the reason, stays through
// a scene change, and goes once a commit lands again.
TEST(SaveNotice, ShowsWhileCommitsFailAndGoesWhenOneLands) {
  test::TempDir dir;
  SessionOptions options;
  options.run.save.save = (dir / "save.db").string();
  options.startScene = "MainMenu";
  GameSession session(options);
  ASSERT_TRUE(session.Start());
  Engine& engine = session.GetEngine();
  GameObject* banner = engine.FindByPath("SaveNotice/Banner");
  GameObject* message = engine.FindByPath("SaveNotice/Banner/Message");
  ASSERT_NE(banner, nullptr);
  ASSERT_NE(message, nullptr);
  session.Step(1.0f / 60);
  EXPECT_FALSE(banner->ActiveInHierarchy());

  {
    const test::FileSizeLimit full(0);
    // A balance, committed with this frame, which fails: with a value too large for the room the
    // log already has on disk, so the frame's write must grow a file.
    session.Store().SetInt("Cash", 77);
    session.Store().SetString("PlayerName", std::string(1 << 20, 'w'));
    // A frame that finds the checkpoint thread at work leaves its writes to a later frame, so the
    // failing commit may come some frames on (the thread keeps the wall clock's time).
    test::StepUntil([&] { session.Step(1.0f / 60); }, [&] { return !session.Store().SaveProblem().empty(); });
    session.Step(1.0f / 60);  // the banner shows what the last frame's commit found
    ASSERT_FALSE(session.Store().SaveProblem().empty());
    EXPECT_TRUE(banner->ActiveInHierarchy());
    EXPECT_EQ(message->GetComponent<Text>()->GetText(), SaveNotice::MessageFor(session.Store().SaveProblem()));
    engine.LoadScene(engine.ActiveSceneIndex());
    session.Step(1.0f / 60);
    session.Step(1.0f / 60);
    EXPECT_TRUE(banner->ActiveInHierarchy());
  }
  // Room again: a retry (once a second of play, later while a checkpoint runs) lands.
  test::StepUntil([&] { session.Step(1.0f / 60); }, [&] { return !session.Store().HasUncommitted(); });
  session.Step(1.0f / 60);
  EXPECT_FALSE(session.Store().HasUncommitted());
  EXPECT_FALSE(banner->ActiveInHierarchy());
}

}  // namespace
}  // namespace fh
