#include "platform/ProgressStore.h"

#include "platform/Engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace fh {
namespace {

// A medium that records every commit and can be told to fail.
struct RecordingBackend final : StoreBackend {
  struct Shared {
    LoadResult initial;
    std::vector<std::vector<std::pair<std::string, StoreValue>>> commits;
    bool fail = false;
    int attempts = 0;
    int checkpoints = 0;
  };
  explicit RecordingBackend(std::shared_ptr<Shared> s) : shared(std::move(s)) {}
  LoadResult Load() override { return shared->initial; }
  bool Commit(std::span<const std::pair<std::string_view, const StoreValue*>> rows) override {
    ++shared->attempts;
    if (shared->fail) return false;
    auto& commit = shared->commits.emplace_back();
    for (const auto& [key, value] : rows) commit.emplace_back(std::string(key), *value);
    std::sort(commit.begin(), commit.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return true;
  }
  void Checkpoint() override { ++shared->checkpoints; }
  std::string Problem() const override { return shared->fail ? "the disk is full" : ""; }
  std::shared_ptr<Shared> shared;
};

TEST(ProgressStore, AbsentKeysAndKeysOfAnotherTypeReadAsTheDefault) {
  ProgressStore store;
  store.SetInt("Cash", 250);
  store.SetFloat("Experience", 12.5f);
  store.SetString("Name", "Ada");

  EXPECT_EQ(store.GetInt("Cash"), 250);
  EXPECT_EQ(store.GetInt("Cash", 7), 250);
  EXPECT_EQ(store.GetFloat("Experience", 1.0f), 12.5f);
  EXPECT_EQ(store.GetString("Name", "x"), "Ada");

  // Absent.
  EXPECT_EQ(store.GetInt("Diamond"), 0);
  EXPECT_EQ(store.GetInt("CurrentLevel", 1), 1);
  EXPECT_EQ(store.GetFloat("TotalExperience", 1000.0f), 1000.0f);
  EXPECT_EQ(store.GetString("LastChestOpen", "0"), "0");
  // Keys compare exactly.
  EXPECT_EQ(store.GetInt("cash", -1), -1);
  EXPECT_EQ(store.GetInt("Cash ", -1), -1);
  // Stored with another type.
  EXPECT_EQ(store.GetInt("Experience", 3), 3);
  EXPECT_EQ(store.GetInt("Name"), 0);
  EXPECT_EQ(store.GetFloat("Cash", 2.0f), 2.0f);
  EXPECT_EQ(store.GetString("Cash", "d"), "d");
}

TEST(ProgressStore, AWriteIsVisibleAtOnceAndReplacesValueAndType) {
  ProgressStore store;
  store.SetInt("Cash", 1);
  store.SetInt("Cash", store.GetInt("Cash", 0) + 499);
  EXPECT_EQ(store.GetInt("Cash", 0), 500);

  store.SetString("Cash", "lots");
  EXPECT_EQ(store.GetInt("Cash", -1), -1);
  EXPECT_EQ(store.GetString("Cash"), "lots");
  ASSERT_NE(store.Find("Cash"), nullptr);
  EXPECT_EQ(*store.Find("Cash"), StoreValue::String("lots"));
  EXPECT_EQ(store.Find("Diamond"), nullptr);

  store.SetInt("Bus6Status", std::numeric_limits<int>::min());
  EXPECT_EQ(store.GetInt("Bus6Status", 0), std::numeric_limits<int>::min());
}

TEST(ProgressStore, EntriesAreSortedByKey) {
  ProgressStore store;
  store.SetInt("b", 1);
  store.SetFloat("a", 2.0f);
  store.SetString("C", "3");
  const auto entries = store.Entries();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].first, "C");
  EXPECT_EQ(entries[1].first, "a");
  EXPECT_EQ(entries[2].first, "b");
  EXPECT_EQ(entries[1].second, StoreValue::Float(2.0f));
}

TEST(ProgressStore, CommitHandsOverEachKeyWrittenSinceTheLastCommitOnce) {
  auto shared = std::make_shared<RecordingBackend::Shared>();
  shared->initial.rows = {{"Cash", StoreValue::Int(10)}, {"Name", StoreValue::String("Ada")}};
  {
    ProgressStore store(std::make_unique<RecordingBackend>(shared));
    EXPECT_FALSE(store.IsFresh());
    EXPECT_EQ(store.GetInt("Cash", 0), 10);
    EXPECT_EQ(store.GetString("Name"), "Ada");
    EXPECT_FALSE(store.HasUncommitted());

    store.Commit();  // nothing written: no transaction
    EXPECT_TRUE(shared->commits.empty());

    store.SetFloat("Distance2", 1.0f);
    store.SetFloat("Distance2", 2.0f);
    store.SetInt("Cash", 20);
    EXPECT_TRUE(store.HasUncommitted());
    store.Commit();
    ASSERT_EQ(shared->commits.size(), 1u);
    const std::vector<std::pair<std::string, StoreValue>> expected = {{"Cash", StoreValue::Int(20)},
                                                                      {"Distance2", StoreValue::Float(2.0f)}};
    EXPECT_EQ(shared->commits[0], expected);
    EXPECT_FALSE(store.HasUncommitted());

    store.SetString("Name", "Bo");
  }
  // The destructor commits what is left (the exit commit).
  ASSERT_EQ(shared->commits.size(), 2u);
  const std::vector<std::pair<std::string, StoreValue>> last = {{"Name", StoreValue::String("Bo")}};
  EXPECT_EQ(shared->commits[1], last);
}

TEST(ProgressStore, AFailedCommitKeepsItsKeysSaysWhyAndIsRetriedEverySecondNotEveryFrame) {
  auto shared = std::make_shared<RecordingBackend::Shared>();
  shared->initial.created = true;
  ProgressStore store(std::make_unique<RecordingBackend>(shared));
  EXPECT_TRUE(store.IsFresh());

  shared->fail = true;
  store.SetInt("Cash", 5);
  store.EndFrame(1.0);
  EXPECT_TRUE(store.HasUncommitted());
  EXPECT_EQ(store.SaveProblem(), "the disk is full");
  // A second of frames makes no second attempt; the next one after it does.
  for (double t = 1.0 + 1.0 / 60; t < 1.0 + ProgressStore::kRetrySeconds; t += 1.0 / 60) store.EndFrame(t);
  EXPECT_EQ(shared->attempts, 1);
  store.EndFrame(1.0 + ProgressStore::kRetrySeconds);
  EXPECT_EQ(shared->attempts, 2);

  shared->fail = false;
  store.SetInt("Diamond", 1);
  store.EndFrame(1.0 + 2 * ProgressStore::kRetrySeconds);
  ASSERT_EQ(shared->commits.size(), 1u);
  const std::vector<std::pair<std::string, StoreValue>> expected = {{"Cash", StoreValue::Int(5)},
                                                                    {"Diamond", StoreValue::Int(1)}};
  EXPECT_EQ(shared->commits[0], expected);
  EXPECT_EQ(store.SaveProblem(), "");
}

// What the frame path commits, 60 frames a second: a key written every frame gathers for up to
// kCoalesceSeconds; a changed int or string (a balance, an ownership, a level, a claim, a
// setting) goes out with the frame that wrote it, taking the gathered floats along; a write of
// the value already held is no change at all.
TEST(ProgressStore, EndFrameGathersFloatsWrittenEveryFrameAndCommitsOtherChangesAtOnce) {
  auto shared = std::make_shared<RecordingBackend::Shared>();
  shared->initial.rows = {{"Cash", StoreValue::Int(10)}, {"Name", StoreValue::String("Ada")}};
  ProgressStore store(std::make_unique<RecordingBackend>(shared));
  constexpr double kFrame = 1.0 / 60;
  double t = 0.0;
  auto frame = [&](const std::function<void()>& writes) {
    t += kFrame;
    writes();
    store.EndFrame(t);
  };

  // Ten seconds of a dragged stick.
  float distance = 0.0f;
  for (int n = 0; n < 600; ++n) frame([&] { store.SetFloat("Distance2", distance += 0.1f); });
  const std::size_t dragged = shared->commits.size();
  // At most one commit per kCoalesceSeconds, and never much later than that.
  EXPECT_LE(dragged, static_cast<std::size_t>(10.0 / ProgressStore::kCoalesceSeconds));
  EXPECT_GE(dragged, static_cast<std::size_t>(10.0 / (ProgressStore::kCoalesceSeconds + 0.1)));

  // A kill pays Cash: committed by this frame, with the distance gathered so far.
  frame([&] {
    store.SetFloat("Distance2", distance += 0.1f);
    store.SetInt("Cash", 20);
  });
  ASSERT_EQ(shared->commits.size(), dragged + 1);
  const std::vector<std::pair<std::string, StoreValue>> kill = {{"Cash", StoreValue::Int(20)},
                                                                {"Distance2", StoreValue::Float(distance)}};
  EXPECT_EQ(shared->commits.back(), kill);

  frame([&] { store.SetString("Name", "Bo"); });
  EXPECT_EQ(shared->commits.size(), dragged + 2);

  // The same values again, a minute long: nothing to commit.
  for (int n = 0; n < 3600; ++n) frame([&] {
    store.SetInt("Cash", 20);
    store.SetString("Name", "Bo");
    store.SetFloat("Distance2", distance);
  });
  EXPECT_EQ(shared->commits.size(), dragged + 2);
  EXPECT_FALSE(store.HasUncommitted());

  // A float still gathering goes out with Commit (focus lost, quit, a scene change).
  store.SetFloat("Distance2", distance + 1.0f);
  store.EndFrame(t += kFrame);
  EXPECT_TRUE(store.HasUncommitted());
  store.Commit();
  EXPECT_FALSE(store.HasUncommitted());
}

// The engine's pauses in play save what gathers and ask for the journal's checkpoint: a scene
// change and a time scale of 0.
TEST(ProgressStore, ASceneChangeAndAPauseCommitAndAskForACheckpoint) {
  auto shared = std::make_shared<RecordingBackend::Shared>();
  ProgressStore store(std::make_unique<RecordingBackend>(shared));
  Engine engine(store);
  engine.AddScene("A", [](Engine&) {});
  engine.AddScene("B", [](Engine&) {});
  engine.StartScene(0);
  const int checkpointsAtStart = shared->checkpoints;

  store.SetFloat("Distance2", 1.0f);
  engine.Step(1.0f / 60);
  EXPECT_TRUE(store.HasUncommitted());
  engine.LoadScene(1);
  engine.Step(1.0f / 60);
  EXPECT_FALSE(store.HasUncommitted());
  EXPECT_EQ(shared->checkpoints, checkpointsAtStart + 1);

  store.SetFloat("Distance2", 2.0f);
  engine.SetTimeScale(0.0f);
  EXPECT_FALSE(store.HasUncommitted());
  EXPECT_EQ(shared->checkpoints, checkpointsAtStart + 2);
  ASSERT_FALSE(shared->commits.empty());
  EXPECT_EQ(shared->commits.back()[0].second, StoreValue::Float(2.0f));
}

TEST(ProgressStore, NanAndInfinityAreKept) {
  ProgressStore store;
  store.SetFloat("f", std::numeric_limits<float>::quiet_NaN());
  EXPECT_TRUE(std::isnan(store.GetFloat("f", 1.0f)));
  store.SetFloat("f", -std::numeric_limits<float>::infinity());
  EXPECT_EQ(store.GetFloat("f"), -std::numeric_limits<float>::infinity());
}

}  // namespace
}  // namespace fh
