// The notice across the top of every scene while progress cannot be saved.
#include <gtest/gtest.h>

#include "app/GameSession.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "progress/SaveNotice.h"
#include "tests/support/FileSizeLimit.h"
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
    session.Store().SetInt("Cash", 77);  // a balance: committed with this frame, which fails
    session.Step(1.0f / 60);
    session.Step(1.0f / 60);
    ASSERT_FALSE(session.Store().SaveProblem().empty());
    EXPECT_TRUE(banner->ActiveInHierarchy());
    EXPECT_EQ(message->GetComponent<Text>()->GetText(), SaveNotice::MessageFor(session.Store().SaveProblem()));
    engine.LoadScene(engine.ActiveSceneIndex());
    session.Step(1.0f / 60);
    session.Step(1.0f / 60);
    EXPECT_TRUE(banner->ActiveInHierarchy());
  }
  // Room again: the retry lands within its second.
  for (int n = 0; n < 90 && session.Store().HasUncommitted(); ++n) session.Step(1.0f / 60);
  session.Step(1.0f / 60);
  EXPECT_FALSE(session.Store().HasUncommitted());
  EXPECT_FALSE(banner->ActiveInHierarchy());
}

}  // namespace
}  // namespace fh
