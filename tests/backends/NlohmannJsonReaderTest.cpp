/*
 * Feeds the reader ordinary, malformed and oversized JSON and checks what the resulting document
 * answers: its count, each member as text, and the whole text written back. Strings come out
 * without quotes and other values as compact JSON. Text that is not one complete object or array
 * gives a null pointer, so tests check the pointer before they use the document.
 */
#include "backends/NlohmannJsonReader.h"

#include <gtest/gtest.h>

#include "platform/Log.h"

namespace fh {
namespace {

TEST(NlohmannJsonReader, ReadsMembersAsText) {
  NlohmannJsonReader reader;
  auto doc = reader.Parse(
      R"({"s":"1.4","n":12.5,"i":-3,"t":true,"f":false,"z":null,"o":{"k":[1,"x"]},"e":"a\"b\u00e9"})");
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->Count(), 8);
  EXPECT_EQ(doc->MemberText("s"), "1.4");
  EXPECT_EQ(doc->MemberText("n"), "12.5");
  EXPECT_EQ(doc->MemberText("i"), "-3");
  EXPECT_EQ(doc->MemberText("t"), "true");
  EXPECT_EQ(doc->MemberText("f"), "false");
  // A member that is present but null reads as the text "null"; only an absent key gives nullopt.
  EXPECT_EQ(doc->MemberText("z"), "null");
  EXPECT_EQ(doc->MemberText("o"), R"({"k":[1,"x"]})");
  EXPECT_EQ(doc->MemberText("e"), "a\"b\xC3\xA9");
  EXPECT_EQ(doc->MemberText("absent"), std::nullopt);
  EXPECT_EQ(doc->MemberText("S"), std::nullopt) << "keys are case-sensitive";
  EXPECT_EQ(doc->Text(), R"({"s":"1.4","n":12.5,"i":-3,"t":true,"f":false,"z":null,"o":{"k":[1,"x"]},"e":"a\"bé"})");
}

TEST(NlohmannJsonReader, AnArrayIsADocumentWithoutMembers) {
  NlohmannJsonReader reader;
  auto doc = reader.Parse(R"(["com.fernhollow.game","1.4"])");
  ASSERT_NE(doc, nullptr);
  // For an array, Count is the number of elements, though none of them can be reached by a key or
  // by its index as text.
  EXPECT_EQ(doc->Count(), 2);
  EXPECT_EQ(doc->MemberText("com.fernhollow.game"), std::nullopt);
  EXPECT_EQ(doc->MemberText("0"), std::nullopt);
}

TEST(NlohmannJsonReader, TextWithoutAnObjectOrArrayIsNoDocument) {
  NlohmannJsonReader reader;
  // Besides broken text, this holds valid JSON values that are neither object nor array, such as
  // 42 and null, and one valid object followed by another.
  for (const char* text : {"", "   ", "42", "\"1.4\"", "true", "null", "{", "{\"a\":}", "[1,]", "{} {}", "<html>"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(reader.Parse(text), nullptr);
  }
}

TEST(NlohmannJsonReader, ADuplicateKeyKeepsTheLastValueAndCountsOnce) {
  NlohmannJsonReader reader;
  auto doc = reader.Parse(R"({"k":"1.5","other":"x","k":"1.4"})");
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->Count(), 2);
  EXPECT_EQ(doc->MemberText("k"), "1.4");
}

TEST(NlohmannJsonReader, AHundredThousandMembersReadWholeWithDuplicatesInTheirFirstPlace) {
  // The cost of such a document is measured in bench/AdSwitchBench.cpp; here, what it reads as.
  constexpr int kMembers = 100000;
  // "dup" opens the text and is repeated at its very end: it must keep this first place but take
  // the last value.
  std::string text = "{\"dup\":\"first\"";
  for (int i = 0; i < kMembers; ++i) text += ",\"app" + std::to_string(i) + "\":\"" + std::to_string(i) + "\"";
  text += ",\"nested\":{\"dup\":1,\"x\":2,\"dup\":3},\"dup\":\"last\"}";
  NlohmannJsonReader reader;
  auto doc = reader.Parse(text);
  ASSERT_NE(doc, nullptr);
  // The numbered members plus "dup" and "nested"; the repeated "dup" adds nothing.
  EXPECT_EQ(doc->Count(), kMembers + 2);
  EXPECT_EQ(doc->MemberText("app0"), "0");
  EXPECT_EQ(doc->MemberText("app99999"), "99999");
  EXPECT_EQ(doc->MemberText("dup"), "last");
  // The duplicate rule holds inside nested objects too: dup 1, x 2, dup 3 becomes dup 3, x 2.
  EXPECT_EQ(doc->MemberText("nested"), R"({"dup":3,"x":2})");
  const std::string written = doc->Text();
  EXPECT_EQ(written.rfind(R"({"dup":"last","app0":"0","app1":"1",)", 0), 0u) << written.substr(0, 60);
  EXPECT_TRUE(written.ends_with(R"("app99999":"99999","nested":{"dup":3,"x":2}})"));
}

TEST(NlohmannJsonReader, InvalidUtf8ReadsAsReplacementCharacters) {
  NlohmannJsonReader reader;
  // The literal is split after \xFF because a hex escape takes in every hex digit that follows,
  // and the 4 would become part of it.
  auto doc = reader.Parse("{\"k\":\"1.\xFF" "4\",\"\xC0\xAF\":\"x\"}");
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->Count(), 2);
  EXPECT_EQ(doc->MemberText("k"), "1.\xEF\xBF\xBD" "4");
  // The key held two invalid bytes, so it is found under two replacement characters.
  EXPECT_EQ(doc->MemberText("\xEF\xBF\xBD\xEF\xBF\xBD"), "x");
  EXPECT_EQ(doc->Text(), "{\"k\":\"1.\xEF\xBF\xBD" "4\",\"\xEF\xBF\xBD\xEF\xBF\xBD\":\"x\"}");
}

TEST(NlohmannJsonReader, ReplacesEveryInvalidByteAndKeepsValidSequences) {
  // U+FFFD, the replacement character, in UTF-8.
  const std::string r = "\xEF\xBF\xBD";
  struct Case {
    const char* name;
    std::string in, out;
  };
  // Each invalid byte is replaced by itself, not each broken sequence as a whole: the two bytes E2
  // 82, cut off before their third, give two replacement characters.
  const Case cases[] = {
      {"ascii", "abc", "abc"},
      {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x90\xBA", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x90\xBA"},
      {"stray continuation", "a\x80" "b", "a" + r + "b"},
      {"truncated at the end", "a\xE2\x82", "a" + r + r},
      {"overlong slash", "\xC0\xAF", r + r},
      {"overlong three bytes", "\xE0\x80\xAF", r + r + r},
      {"surrogate", "\xED\xA0\x80", r + r + r},
      {"above U+10FFFF", "\xF4\x90\x80\x80", r + r + r + r},
      {"not a lead byte", "\xFF\xFE", r + r},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReplaceInvalidUtf8(c.in), c.out);
  }
}

TEST(NlohmannJsonReader, DeepNestingIsNoDocumentAndLogged) {
  NlohmannJsonReader reader;
  LogCapture log;
  // Far beyond the limit, and deep enough that a parser calling itself for each level could run
  // out of stack.
  const int depth = 100000;
  EXPECT_EQ(reader.Parse(std::string(depth, '[') + std::string(depth, ']')), nullptr);
  EXPECT_TRUE(log.Contains("nested deeper than 256 levels"));
  // The limit itself is still allowed: exactly kMaxDepth nested arrays make a document.
  const int fine = NlohmannJsonReader::kMaxDepth;
  EXPECT_NE(reader.Parse(std::string(fine, '[') + std::string(fine, ']')), nullptr);
}

}  // namespace
}  // namespace fh
