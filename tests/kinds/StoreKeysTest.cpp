#include "kinds/StoreKeys.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ProgressStore.h"

namespace fh {
namespace {

std::string ReadSource(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every key declared in the header is in the list the store tools go by, with its own type: a key
// added without its line in kKnownKeys would let `store set` write it as anything.
TEST(StoreKeys, EveryDeclaredKeyIsKnownByNameWithItsType) {
  const std::string header = ReadSource(std::filesystem::path(FH_SOURCE_DIR) / "kinds/StoreKeys.h");
  const std::regex declaration(R"re(inline constexpr Key<(int|float|std::string)> k\w+\{"([^"]+)")re");
  int declared = 0;
  for (std::sregex_iterator it(header.begin(), header.end(), declaration), end; it != end; ++it, ++declared) {
    const std::string type = (*it)[1] == "std::string" ? "string" : std::string((*it)[1]);
    const std::string name = (*it)[2];
    const std::optional<StoreType> known = keys::TypeOfKnownKey(name);
    ASSERT_TRUE(known.has_value()) << name << " is declared but not in kKnownKeys";
    EXPECT_EQ(StoreTypeName(*known), type) << name;
  }
  EXPECT_EQ(declared, static_cast<int>(std::size(keys::kKnownKeys)));
}

TEST(StoreKeys, FamilyMembersAreKnownWithTheirTypeAndOtherNamesAreNot) {
  const std::vector<std::string> members = {
      keys::BusStatus(10).name,   keys::SkillPrice(0, 0).name, keys::SkillLocked(5).name,
      keys::TaskCompleted(3).name, keys::TaskClaimed(1).name,   keys::ClickReward(7).name,
      keys::CurrentLevelOfMode(1).name,
  };
  EXPECT_EQ(members, (std::vector<std::string>{"Bus10Status", "SkillPrice0", "SkillLocked5", "Task3Completed",
                                               "Task1Claimed", "click7rewrd", "CurrentLevel1"}));
  for (const std::string& name : members) EXPECT_EQ(keys::TypeOfKnownKey(name), StoreType::Int) << name;

  // Plain decimal only: no sign, no leading zero, no empty number; and exact case.
  for (const char* name : {"Bus07Status", "Bus-1Status", "BusStatus", "Bus1status", "TaskXCompleted", "cash", "Motto",
                           "SkillPrice", "click1reward"})
    EXPECT_FALSE(keys::TypeOfKnownKey(name).has_value()) << name;
  EXPECT_EQ(keys::TypeOfKnownKey("Distance2"), StoreType::Float);
  EXPECT_EQ(keys::TypeOfKnownKey("LastChestOpen"), StoreType::String);
}

TEST(StoreKeys, ReadsGiveTheKeysDefaultUntilWrittenAndThenTheValue) {
  ProgressStore store;
  EXPECT_EQ(store.Get(keys::kSelectedBus), 1);
  EXPECT_EQ(store.Get(keys::kTotalExperience), 1000.0f);
  EXPECT_EQ(store.Get(keys::kLastChestOpen), "0");
  EXPECT_EQ(store.Get(keys::kQuestDayDate), -1);
  EXPECT_EQ(store.Get(keys::CurrentLevelOfMode(1)), 1);
  EXPECT_EQ(store.Get(keys::SkillPrice(2, 350)), 350);

  store.Set(keys::kSelectedBus, 4);
  store.Set(keys::kTotalExperience, 20.5f);
  store.Set(keys::kLastChestOpen, std::string("638000000000000000"));
  store.Set(keys::SkillPrice(2, 350), 90);
  EXPECT_EQ(store.Get(keys::kSelectedBus), 4);
  EXPECT_EQ(store.Get(keys::kTotalExperience), 20.5f);
  EXPECT_EQ(store.Get(keys::kLastChestOpen), "638000000000000000");
  EXPECT_EQ(store.Get(keys::SkillPrice(2, 350)), 90);
  // The same rows the store tools see by name.
  EXPECT_EQ(store.GetInt("SelectedBus"), 4);
  EXPECT_EQ(store.GetInt("SkillPrice2"), 90);
}

// The game's folders reach the store only through the typed keys: no call by name, and no key
// made up outside kinds/. The store tools (app/StoreCommands.cpp) work by name on purpose.
TEST(StoreKeys, GameCodeNamesNoStoreKeyOfItsOwn) {
  const std::filesystem::path root(FH_SOURCE_DIR);
  const std::regex byName(R"(\b(Get|Set)(Int|Float|String)\s*\()");
  const std::regex madeUp(R"re(Key\s*<[^>]*>\s*(\w+\s*)?[{(]\s*")re");
  std::vector<std::string> offenders;
  for (const char* folder : {"progress", "hunt", "menus", "services", "daily", "scenes", "art", "desktop", "web", "app"}) {
    if (!std::filesystem::exists(root / folder)) continue;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
      const std::string ext = entry.path().extension().string();
      if (ext != ".cpp" && ext != ".h") continue;
      const std::string relative = std::filesystem::relative(entry.path(), root).string();
      if (relative == "app/StoreCommands.cpp") continue;
      std::istringstream lines(ReadSource(entry.path()));
      int number = 0;
      for (std::string line; std::getline(lines, line);) {
        ++number;
        if (std::regex_search(line, byName) || std::regex_search(line, madeUp))
          offenders.push_back(relative + ":" + std::to_string(number) + ": " + line);
      }
    }
  }
  EXPECT_TRUE(offenders.empty()) << [&] {
    std::string all;
    for (const std::string& o : offenders) all += o + "\n";
    return all;
  }();
}

}  // namespace
}  // namespace fh
