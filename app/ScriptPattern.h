#pragma once
// The pattern of a script's `expect match` step, matched against a whole label text. It takes
// the part of ECMAScript regular expressions that checks a label:
//   a literal character; '.' (any byte but "\n" and "\r"); \d \D \w \W \s \S; \t \n \r \f \v;
//   '\' before any other punctuation for that character; classes [abc] [^a-z0-9] with those
//   escapes inside; groups (...) and (?:...); alternation |; quantifiers * + ? {n} {n,} {n,m}
//   (a lazy '?' after one is taken and changes nothing, the whole text being matched); ^ and $.
// Anything else (back-references, look-arounds, \b, \u...) is refused with a reason.
//
// The text is matched by stepping the set of live pattern states along it, byte by byte: no
// backtracking and no recursion, so matching costs at most text length x pattern size and
// needs no stack however long the text. Compiling recurses only as deep as the groups nest,
// which is bounded, as are the pattern's length and the states it compiles to.
#include <bitset>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fh {

class ScriptPattern {
 public:
  static constexpr std::size_t kMaxLength = 512;    // bytes of pattern
  static constexpr int kMaxDepth = 16;              // groups within groups
  static constexpr std::size_t kMaxStates = 8192;   // after counted repeats are spelt out
  static constexpr int kMaxCount = 1000;            // n and m of {n,m}

  // The compiled pattern, or nothing with `error` saying what is wrong.
  static std::optional<ScriptPattern> Compile(std::string_view pattern, std::string& error);

  // Whether the whole of `text` matches.
  bool Matches(std::string_view text) const;

 private:
  enum class Op { Byte, Split, Jump, AtStart, AtEnd, Match };
  struct State {
    Op op = Op::Match;
    std::bitset<256> bytes;  // Byte: the bytes it takes
    std::size_t next = 0;    // Split: the first way; Jump: the target
    std::size_t other = 0;   // Split: the second way
  };
  friend class ScriptPatternCompiler;

  // Adds `from` and every state reachable from it without taking a byte to `live`.
  void Close(std::size_t from, std::size_t at, std::size_t length, std::vector<std::size_t>& live,
             std::vector<std::size_t>& seen, std::size_t generation, std::vector<std::size_t>& stack) const;

  std::vector<State> states_;
};

}  // namespace fh
