#include "backends/JsonlAnalytics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "tests/support/NamedPipe.h"
#include "tests/support/TempDir.h"

namespace fh {
namespace {

// A file that cannot be opened gives an empty list and no failure, so callers check the size
// before they index.
std::vector<std::string> ReadLines(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::chrono::system_clock::time_point At(long long millisSinceEpoch) {
  return std::chrono::system_clock::time_point(std::chrono::milliseconds(millisSinceEpoch));
}

TEST(JsonlAnalytics, WritesEachLevelEventAsOneLineAtOnce) {
  test::TempDir dir;
  const auto path = dir / "analytics.jsonl";
  // The clock is fixed, so whole lines can be compared: 1740848645123 ms after the epoch is
  // 17:04:05.123 UTC on 1 March 2025.
  JsonlAnalytics analytics(path, [] { return At(1740848645123); });
  analytics.ProgressionEvent(ProgressionStatus::Start, "Start Level 3");
  // Read while the service is alive: the line is on disk before the call returned.
  EXPECT_EQ(ReadLines(path), std::vector<std::string>{
                                 R"({"time":"2025-03-01T17:04:05.123Z","status":"start","text":"Start Level 3"})"});
  analytics.ProgressionEvent(ProgressionStatus::Fail, "Fail Level 3");
  analytics.ProgressionEvent(ProgressionStatus::Complete, "Complete Level 3");
  const auto lines = ReadLines(path);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], R"({"time":"2025-03-01T17:04:05.123Z","status":"fail","text":"Fail Level 3"})");
  EXPECT_EQ(lines[2], R"({"time":"2025-03-01T17:04:05.123Z","status":"complete","text":"Complete Level 3"})");
}

TEST(JsonlAnalytics, AppendsAcrossRunsAndEscapesOddTexts) {
  test::TempDir dir;
  // The folder "nested" does not exist yet; the service has to create it.
  const auto path = dir / "nested" / "analytics.jsonl";
  { JsonlAnalytics(path).ProgressionEvent(ProgressionStatus::Start, "MainMenu"); }
  { JsonlAnalytics(path).ProgressionEvent(ProgressionStatus::Start, "line\nbreak \"quoted\" \xFF"); }
  const auto lines = ReadLines(path);
  ASSERT_EQ(lines.size(), 2u);
  const auto first = nlohmann::json::parse(lines[0]);
  EXPECT_EQ(first["text"], "MainMenu");
  // This service uses the real clock, so only the length of the time, 24 characters, can be
  // checked.
  EXPECT_EQ(first["time"].get<std::string>().size(), std::string("2025-03-01T17:04:05.123Z").size());
  // The newline is stored escaped, which keeps the event on one line. The byte FF can never occur
  // in UTF-8 and comes back as the replacement character U+FFFD.
  EXPECT_EQ(nlohmann::json::parse(lines[1])["text"], "line\nbreak \"quoted\" \xEF\xBF\xBD");
}

TEST(JsonlAnalytics, AFileThatCannotBeOpenedIsLoggedOnceAndEventsAreDropped) {
  test::TempDir dir;
  LogCapture log;
  JsonlAnalytics analytics(dir.Path());  // a folder, not a file
  analytics.ProgressionEvent(ProgressionStatus::Start, "Start Level 1");
  analytics.ProgressionEvent(ProgressionStatus::Start, "Start Level 2");
  int lines = 0;
  // Adds 1 for each line that holds the phrase; two dropped events must give one such line, not
  // two.
  for (const auto& l : log.Lines()) lines += l.find("progression events are not recorded") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

// A named pipe in the file's place would hold the game at its first frame (an open for
// appending waits for a reader): it is refused like a folder.
TEST(JsonlAnalytics, ANamedPipeInTheFilesPlaceIsRefusedNotWaitedOn) {
  using namespace std::chrono_literals;
  test::TempDir dir;
  test::NamedPipe pipe(dir / "analytics.jsonl");
  ASSERT_TRUE(pipe.Made());
  LogCapture log;
  EXPECT_TRUE(pipe.FinishesWithin(5s, [&] {
    JsonlAnalytics analytics(pipe.Path());
    analytics.ProgressionEvent(ProgressionStatus::Start, "Start Level 1");
  }));
  EXPECT_TRUE(log.Contains("it is a named pipe, not a regular file")) << ::testing::PrintToString(log.Lines());
  EXPECT_TRUE(log.Contains("progression events are not recorded"));
}

TEST(JsonlAnalytics, FormatsUtcTimes) {
  EXPECT_EQ(FormatUtcTime(At(0)), "1970-01-01T00:00:00.000Z");
  // The leap day of a century year: 2000 has one because it is divisible by 400.
  EXPECT_EQ(FormatUtcTime(At(951782400999)), "2000-02-29T00:00:00.999Z");
  // One millisecond before the epoch must round down to second -1 with 999 ms left over; rounding
  // toward zero would give second 0 and a negative fraction.
  EXPECT_EQ(FormatUtcTime(At(-1)), "1969-12-31T23:59:59.999Z");
}

// The file stays under its cap, across runs too: the older lines move to one .1 file, the newest
// are in the file, and nothing older than the .1 file is kept.
TEST(JsonlAnalytics, AFileAtItsCapMovesToOneOldFileAndStartsAgain) {
  test::TempDir dir;
  const auto path = dir / "analytics.jsonl";
  // A line takes 76 or 77 bytes with its newline, so three fit and a fourth would pass 300. Twenty
  // events therefore move the file several times.
  constexpr std::uintmax_t kCap = 300;
  // The second run starts on the file the first one left, so the bytes already there have to count
  // toward the cap.
  for (int run = 0; run < 2; ++run) {
    JsonlAnalytics analytics(path, [] { return At(0); }, kCap);
    for (int n = 0; n < 10; ++n) analytics.ProgressionEvent(ProgressionStatus::Start, "Start Level " + std::to_string(run * 10 + n));
  }
  EXPECT_LE(std::filesystem::file_size(path), kCap);
  EXPECT_LE(std::filesystem::file_size(path.string() + ".1"), kCap);
  EXPECT_FALSE(std::filesystem::exists(path.string() + ".2"));
  std::vector<std::string> texts;
  // The .1 file is read first because it holds the older lines.
  for (const auto& file : {path.string() + ".1", path.string()})
    for (const std::string& line : ReadLines(file)) texts.push_back(nlohmann::json::parse(line)["text"]);
  ASSERT_FALSE(texts.empty());
  // The newest events, in order, with none missing between them.
  EXPECT_EQ(texts.back(), "Start Level 19");
  // Counts back from event 19. With 6 lines kept, for example, texts[1] must be level 20 - 6 + 1 =
  // 15 and texts[5] level 19.
  for (std::size_t i = 1; i < texts.size(); ++i)
    EXPECT_EQ(texts[i], "Start Level " + std::to_string(20 - texts.size() + i)) << i;
}

}  // namespace
}  // namespace fh
