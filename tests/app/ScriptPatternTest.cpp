/*
 * Compiles patterns and tries them on texts, through a helper that treats a failed compile as a
 * test failure. One table covers what matches and what does not, another what is refused and with
 * which reason, and a last test feeds a very long text to show that matching does not depend on
 * stack depth.
 */
#include "app/ScriptPattern.h"

#include <gtest/gtest.h>

#include <string>

namespace fh {
namespace {

// A pattern that does not compile records a failure here, so it cannot pass for a case that
// expects no match. The final && keeps the empty result from being used.
bool Match(const std::string& pattern, const std::string& text) {
  std::string error;
  const auto p = ScriptPattern::Compile(pattern, error);
  EXPECT_TRUE(p) << pattern << ": " << error;
  return p && p->Matches(text);
}

TEST(ScriptPattern, MatchesTheWholeTextAsECMAScriptWould) {
  struct Case {
    const char* pattern;
    const char* text;
    bool matches;
  };
  // In x?y{2}z{1,3}w{2,} the x may be missing and yy is taken; three z's fit within {1,3}, but
  // with four the last one stands where a w is needed, so the match fails.
  const Case cases[] = {
      {"2[34]:[0-5][0-9]:[0-6][0-9]", "23:59:07", true},
      {"2[34]:[0-5][0-9]:[0-6][0-9]", "22:59:07", false},
      {"abc", "abc", true},
      {"abc", "abcd", false},  // the whole text, not a part of it
      {"b", "abc", false},
      {"", "", true},
      {"a|bc|", "bc", true},
      {"a|bc|", "", true},
      {"(ab)+", "ababab", true},
      {"(ab)+", "ababa", false},
      {"(?:a|b)*c", "abbac", true},
      {"x?y{2}z{1,3}w{2,}", "yyzzzww", true},
      {"x?y{2}z{1,3}w{2,}", "yyzzzzww", false},
      {"\\d+ / \\d+", "12 / 30", true},
      {"\\w\\W\\s\\S\\D", "a- xy", true},
      {"[^0-9]+", "Cash", true},
      {"[^0-9]+", "Cash1", false},
      {"[a\\-z]+", "a-z", true},
      {"[-a]", "-", true},
      {"\\.\\*\\(\\)", ".*()", true},
      {".", "\n", false},
      {"^Level \\d$", "Level 4", true},
      {"a^b", "ab", false},
      {"(a*)*b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaac", false},  // no backtracking blow-up
      {"a+?b", "aab", true},
      {"\xC3\xA9+", "\xC3\xA9\xC3\xA9", false},  // bytes: + repeats the last byte only, as std::regex
  };
  for (const Case& c : cases) EXPECT_EQ(Match(c.pattern, c.text), c.matches) << c.pattern << " on " << c.text;
}

TEST(ScriptPattern, RefusesWhatItDoesNotTakeWithAReason) {
  struct Case {
    std::string pattern;
    const char* reason;
  };
  // Limits are tried just past their edge: 17 nested groups against 16 and 513 bytes against 512.
  // In (a{1000}){1000} each count is allowed, but together they ask for a million repeats, which
  // the limit on states stops.
  const Case cases[] = {
      {"(ab", "a '(' is not closed"},
      {"ab)", "a ')' has no '(' before it"},
      {"[ab", "a '[' is not closed"},
      {"*a", "has nothing before it to repeat"},
      {"a**", "a quantifier follows another"},
      {"a{2", "a '{' is not closed"},
      {"a{x}", "is not a count"},
      {"a{3,2}", "m below n"},
      {"a{1001}", "above 1000"},
      {"[z-a]", "runs backwards"},
      {"(a)\\1", "'\\1' is not supported"},
      {"(?=a)", "look-arounds"},
      {"a\\", "ends with a '\\'"},
      {"^*", "cannot be repeated"},
      {std::string(17, '(') + "a" + std::string(17, ')'), "nest deeper than 16"},
      {std::string(513, 'a'), "longer than 512 bytes"},
      {"(a{1000}){1000}", "more than 8192 states"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ScriptPattern::Compile(c.pattern, error)) << c.pattern;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.pattern << ": " << error;
  }
  std::string error;
  // The other side of the nesting limit: exactly 16 groups must still compile.
  EXPECT_TRUE(ScriptPattern::Compile(std::string(16, '(') + "a" + std::string(16, ')'), error)) << error;
}

TEST(ScriptPattern, AMegabyteOfTextNeedsNoStack) {
  // std::regex recurses once per repetition and overflows the stack on a text like this.
  const std::string text(1u << 20, 'a');
  EXPECT_TRUE(Match("(a|b)*", text));
  // The missing c shows only at the end, so the whole 1048576 bytes are read before the answer is
  // no.
  EXPECT_FALSE(Match("(a|b)*c", text));
}

}  // namespace
}  // namespace fh
