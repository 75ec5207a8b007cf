/*
 * Matches a whole text against a small regular expression without backtracking. Compile runs a
 * recursive parser over the pattern (Alternatives, Sequence, Atom, Quantified) to build a Node
 * tree, and Emit flattens the tree into a vector of states that ends in Match. Matches walks the
 * text once, keeping the set of states alive after each byte; Close fills that set by following
 * the states that consume nothing. A failure while compiling travels up as a null or false result,
 * with its reason left in the shared error string.
 */
#include "app/ScriptPattern.h"

#include <memory>

namespace fh {
namespace {

using Bytes = std::bitset<256>;

// A default Node is a Sequence with no parts, which matches the empty text.
struct Node {
  enum class Kind { Bytes, Sequence, Either, Repeat, AtStart, AtEnd } kind = Kind::Sequence;
  Bytes bytes;
  std::vector<std::unique_ptr<Node>> parts;  // Sequence, Either: the parts; Repeat: the one repeated
  int min = 0, max = 0;                      // Repeat: max -1 is no upper bound
};

// The counter is wider than a byte, or a loop up to 255 would wrap to 0 and not end.
Bytes Range(unsigned char from, unsigned char to) {
  Bytes b;
  for (unsigned c = from; c <= to; ++c) b.set(c);
  return b;
}

Bytes Digits() { return Range('0', '9'); }
Bytes WordBytes() { return Range('a', 'z') | Range('A', 'Z') | Digits() | Range('_', '_'); }
Bytes Spaces() {
  Bytes b;
  for (char c : std::string_view(" \t\n\r\f\v")) b.set(static_cast<unsigned char>(c));
  return b;
}

// The four ASCII runs are spelled out, so the answer doesn't depend on the locale as std::ispunct
// does.
bool IsPunctuation(char c) {
  return (c >= '!' && c <= '/') || (c >= ':' && c <= '@') || (c >= '[' && c <= '`') || (c >= '{' && c <= '~');
}

}  // namespace

// Reads a pattern into a tree (recursing as deep as groups nest), then spells the tree out as
// states.
class ScriptPatternCompiler {
 public:
  ScriptPatternCompiler(std::string_view text, std::string& error) : text_(text), error_(error) {}

  std::optional<ScriptPattern> Run() {
    if (text_.size() > ScriptPattern::kMaxLength)
      return Refuse("it is longer than " + std::to_string(ScriptPattern::kMaxLength) + " bytes");
    std::unique_ptr<Node> tree = Alternatives(0);
    if (!tree) return std::nullopt;
    // Alternatives stops at the end or at a ')' it did not open, so text left over here starts
    // with a ')'.
    if (at_ < text_.size()) return Refuse("a ')' has no '(' before it");
    ScriptPattern pattern;
    // Emit writes through this pointer into the local pattern, so it has to be set first. It isn't
    // reset, and neither is at_, so a compiler object serves one Run.
    states_ = &pattern.states_;
    if (!Emit(*tree)) return std::nullopt;
    states_->push_back({});  // Match
    return pattern;
  }

 private:
  using Op = ScriptPattern::Op;

  // The first reason is kept, since callers higher up may add a vaguer one: when Count refuses a
  // number as too big, Quantified's later message about the form of {n,m} is dropped.
  std::nullopt_t Refuse(std::string why) {
    if (error_.empty()) error_ = std::move(why);
    return std::nullopt;
  }
  bool More() const { return at_ < text_.size(); }
  char Peek() const { return text_[at_]; }

  // Reads branches up to the end or a ')', which it leaves for the caller. A branch may be empty:
  // a| has two parts, the second a Sequence that matches the empty text.
  std::unique_ptr<Node> Alternatives(int depth) {
    auto either = std::make_unique<Node>();
    either->kind = Node::Kind::Either;
    for (;;) {
      std::unique_ptr<Node> seq = Sequence(depth);
      if (!seq) return nullptr;
      either->parts.push_back(std::move(seq));
      if (!More() || Peek() != '|') break;
      ++at_;
    }
    if (either->parts.size() == 1) return std::move(either->parts[0]);
    return either;
  }

  // Quantified runs right after each atom, so a repeat binds to that atom alone: in ab* the b is
  // repeated and the a is not.
  std::unique_ptr<Node> Sequence(int depth) {
    auto seq = std::make_unique<Node>();
    while (More() && Peek() != '|' && Peek() != ')') {
      std::unique_ptr<Node> atom = Atom(depth);
      if (!atom) return nullptr;
      if (!Quantified(atom)) return nullptr;
      seq->parts.push_back(std::move(atom));
    }
    return seq;
  }

  std::unique_ptr<Node> Leaf(Bytes bytes) {
    auto n = std::make_unique<Node>();
    n->kind = Node::Kind::Bytes;
    n->bytes = bytes;
    return n;
  }

  // Needs at least one byte left, which the loop in Sequence has checked. A group comes back as
  // its inner tree with no mark of its own, since nothing is captured; that makes ( and (?: equal.
  std::unique_ptr<Node> Atom(int depth) {
    const char c = text_[at_++];
    switch (c) {
      case '(': {
        // Emit recurses with the nesting as the parser does, so this limit bounds the stack of
        // both.
        if (depth + 1 > ScriptPattern::kMaxDepth) {
          Refuse("its groups nest deeper than " + std::to_string(ScriptPattern::kMaxDepth));
          return nullptr;
        }
        if (text_.substr(at_, 2) == "?:") {
          at_ += 2;
        } else if (More() && Peek() == '?') {
          Refuse("look-arounds are not supported");
          return nullptr;
        }
        std::unique_ptr<Node> inner = Alternatives(depth + 1);
        if (!inner) return nullptr;
        if (!More() || Peek() != ')') {
          Refuse("a '(' is not closed");
          return nullptr;
        }
        ++at_;
        return inner;
      }
      case '[':
        return Class();
      case '.':
        return Leaf(~(Range('\n', '\n') | Range('\r', '\r')));
      case '^':
      case '$': {
        auto n = std::make_unique<Node>();
        n->kind = c == '^' ? Node::Kind::AtStart : Node::Kind::AtEnd;
        return n;
      }
      case '\\': {
        Bytes b;
        if (!Escape(b)) return nullptr;
        return Leaf(b);
      }
      case '*':
      case '+':
      case '?':
      case '{':
        Refuse(std::string("a '") + c + "' has nothing before it to repeat");
        return nullptr;
      case ']':
      case '}':
      default:
        return Leaf(Range(static_cast<unsigned char>(c), static_cast<unsigned char>(c)));
    }
  }

  // After a '\\': the bytes it stands for.
  bool Escape(Bytes& b) {
    if (!More()) return Refuse("it ends with a '\\'"), false;
    const char e = text_[at_++];
    switch (e) {
      case 'd': b = Digits(); return true;
      case 'D': b = ~Digits(); return true;
      case 'w': b = WordBytes(); return true;
      case 'W': b = ~WordBytes(); return true;
      case 's': b = Spaces(); return true;
      case 'S': b = ~Spaces(); return true;
      case 't': b = Range('\t', '\t'); return true;
      case 'n': b = Range('\n', '\n'); return true;
      case 'r': b = Range('\r', '\r'); return true;
      case 'f': b = Range('\f', '\f'); return true;
      case 'v': b = Range('\v', '\v'); return true;
      default:
        // An escaped sign stands for itself, as \. does for a dot. A letter or digit without a
        // case above is refused rather than read as itself, so \b is an error.
        if (IsPunctuation(e)) {
          b = Range(static_cast<unsigned char>(e), static_cast<unsigned char>(e));
          return true;
        }
        return Refuse(std::string("'\\") + e + "' is not supported"), false;
    }
  }

  // A ] directly after the opening closes the class: [] matches no byte and [^] matches every
  // byte.
  std::unique_ptr<Node> Class() {
    bool negated = false;
    if (More() && Peek() == '^') {
      negated = true;
      ++at_;
    }
    Bytes set;
    for (;;) {
      if (!More()) {
        Refuse("a '[' is not closed");
        return nullptr;
      }
      char c = text_[at_++];
      if (c == ']') break;
      Bytes item;
      if (c == '\\') {
        if (!Escape(item)) return nullptr;
        // An escape is added whole and can't begin a range: [\d-x] is the digits, a hyphen and an
        // x.
        set |= item;
        continue;
      }
      // A hyphen makes a range only when something other than ] follows it, so [a-] is an a or a
      // hyphen.
      if (at_ + 1 < text_.size() && Peek() == '-' && text_[at_ + 1] != ']') {
        char to = text_[at_ + 1];
        at_ += 2;
        if (to == '\\') {
          Bytes escaped;
          // The end of a range has to be a single byte, so [a-\d] is refused. If Escape itself
          // failed, its own reason stays.
          if (!Escape(escaped) || escaped.count() != 1) {
            Refuse("a range in [...] ends in a class");
            return nullptr;
          }
          for (unsigned k = 0; k < 256; ++k)
            if (escaped.test(k)) to = static_cast<char>(k);
        }
        // Compared as unsigned, or bytes from 0x80 up would sort below ASCII where char is signed.
        const auto lo = static_cast<unsigned char>(c), hi = static_cast<unsigned char>(to);
        if (lo > hi) {
          Refuse(std::string("the range ") + c + "-" + to + " runs backwards");
          return nullptr;
        }
        set |= Range(lo, hi);
        continue;
      }
      set.set(static_cast<unsigned char>(c));
    }
    // A negated class takes in line breaks unless they are listed, unlike the dot.
    return Leaf(negated ? ~set : set);
  }

  // Reads a decimal count of {n,m}; false when there is none.
  bool Count(int& n) {
    const std::size_t start = at_;
    n = 0;
    while (More() && Peek() >= '0' && Peek() <= '9') {
      n = n * 10 + (Peek() - '0');
      ++at_;
      // Checked after each digit, so n can't pass ten times kMaxCount plus 9, however long the
      // number is.
      if (n > ScriptPattern::kMaxCount) return Refuse("a count is above " + std::to_string(ScriptPattern::kMaxCount)), false;
    }
    return at_ > start;
  }

  // Replaces atom with a Repeat that owns it, or leaves it as it is when no quantifier follows.
  bool Quantified(std::unique_ptr<Node>& atom) {
    if (!More()) return true;
    int min = 0, max = 0;
    switch (Peek()) {
      case '*': min = 0, max = -1, ++at_; break;
      case '+': min = 1, max = -1, ++at_; break;
      case '?': min = 0, max = 1, ++at_; break;
      case '{': {
        ++at_;
        if (!Count(min)) return Refuse("a '{' is not a count {n}, {n,} or {n,m}"), false;
        max = min;
        if (More() && Peek() == ',') {
          ++at_;
          // {2} gives 2 to 2, {2,} gives 2 to -1 and {2,5} gives 2 to 5; {,5} is refused because
          // Count finds no digit for min.
          max = -1;
          if (More() && Peek() != '}' && !Count(max)) return Refuse("a '{' is not a count {n}, {n,} or {n,m}"), false;
        }
        if (!More() || Peek() != '}') return Refuse("a '{' is not closed"), false;
        ++at_;
        if (max != -1 && max < min) return Refuse("a count {n,m} has m below n"), false;
        break;
      }
      default:
        return true;
    }
    if (More() && Peek() == '?') ++at_;  // lazy: the same for a whole match
    if (More() && (Peek() == '*' || Peek() == '+' || Peek() == '?' || Peek() == '{'))
      return Refuse("a quantifier follows another"), false;
    if (atom->kind == Node::Kind::AtStart || atom->kind == Node::Kind::AtEnd)
      return Refuse("^ and $ cannot be repeated"), false;
    auto repeat = std::make_unique<Node>();
    repeat->kind = Node::Kind::Repeat;
    repeat->min = min;
    repeat->max = max;
    repeat->parts.push_back(std::move(atom));
    atom = std::move(repeat);
    return true;
  }

  // Hands back an index, not a reference: the vector can move its states when it grows, so callers
  // look them up again through (*states_).
  std::size_t Add(ScriptPattern::State s) {
    states_->push_back(s);
    return states_->size() - 1;
  }

  // Appends the states for n so that they are entered at the first one and leave by running on
  // into whatever is appended next. Byte and the anchors continue at the following index, so the
  // order of the states is part of their meaning.
  bool Emit(const Node& n) {
    // Asked at each node, because counts multiply when nested: (a{9}){9} spells out 81 copies of
    // a.
    if (states_->size() > ScriptPattern::kMaxStates)
      return Refuse("it spells out to more than " + std::to_string(ScriptPattern::kMaxStates) + " states"), false;
    switch (n.kind) {
      case Node::Kind::Bytes:
        Add({Op::Byte, n.bytes, 0, 0});
        return true;
      case Node::Kind::AtStart:
        Add({Op::AtStart, {}, 0, 0});
        return true;
      case Node::Kind::AtEnd:
        Add({Op::AtEnd, {}, 0, 0});
        return true;
      case Node::Kind::Sequence:
        for (const auto& part : n.parts)
          if (!Emit(*part)) return false;
        return true;
      case Node::Kind::Either: {
        // split(first, rest) ... first; jump end; rest: split(second, ...) ...
        std::vector<std::size_t> jumps;
        // a|b becomes 0 split(1, 3), 1 byte a, 2 jump 4, 3 byte b, and whatever follows starts at
        // 4. The jumps wait in a list because their target is known only after the last branch.
        for (std::size_t i = 0; i < n.parts.size(); ++i) {
          std::size_t split = 0;
          const bool last = i + 1 == n.parts.size();
          if (!last) split = Add({Op::Split, {}, 0, 0});
          if (!last) (*states_)[split].next = states_->size();
          if (!Emit(*n.parts[i])) return false;
          if (!last) {
            jumps.push_back(Add({Op::Jump, {}, 0, 0}));
            (*states_)[split].other = states_->size();
          }
        }
        for (std::size_t j : jumps) (*states_)[j].next = states_->size();
        return true;
      }
      case Node::Kind::Repeat: {
        const Node& body = *n.parts[0];
        // The required copies are written out one after another, so the body is emitted again for
        // each and no counter is needed while matching.
        for (int i = 0; i < n.min; ++i)
          if (!Emit(body)) return false;
        if (n.max == -1) {
          // a+ becomes 0 byte a, 1 split(2, 4), 2 byte a, 3 jump 1, with 4 the state after the
          // loop.
          const std::size_t loop = Add({Op::Split, {}, 0, 0});
          (*states_)[loop].next = states_->size();
          if (!Emit(body)) return false;
          Add({Op::Jump, {}, loop, 0});
          (*states_)[loop].other = states_->size();
          return true;
        }
        std::vector<std::size_t> skips;
        // a{1,3} becomes 0 byte a, 1 split(2, 5), 2 byte a, 3 split(4, 5), 4 byte a. Each optional
        // copy can skip straight to the end, 5, which is filled in below.
        for (int i = n.min; i < n.max; ++i) {
          skips.push_back(Add({Op::Split, {}, 0, 0}));
          (*states_)[skips.back()].next = states_->size();
          if (!Emit(body)) return false;
        }
        for (std::size_t s : skips) (*states_)[s].other = states_->size();
        return true;
      }
    }
    return true;
  }

  std::string_view text_;
  std::string& error_;
  std::size_t at_ = 0;
  std::vector<ScriptPattern::State>* states_ = nullptr;
};

std::optional<ScriptPattern> ScriptPattern::Compile(std::string_view pattern, std::string& error) {
  // Refuse keeps a reason that is already there, so one from an earlier call has to go first.
  error.clear();
  std::optional<ScriptPattern> compiled = ScriptPatternCompiler(pattern, error).Run();
  // Emit looks at the size before it adds, and Match is added after it, so the total can still end
  // above the limit.
  if (compiled && compiled->states_.size() > kMaxStates) {
    error = "it spells out to more than " + std::to_string(kMaxStates) + " states";
    return std::nullopt;
  }
  return compiled;
}

// Adds to live each Byte or Match state that can be reached from `from` without consuming a byte,
// `at` being the position in the text. Calls that share a generation must share `at` too, since an
// anchor is tried once per generation. The stack is empty again on return, so the caller can reuse
// it.
void ScriptPattern::Close(std::size_t from, std::size_t at, std::size_t length, std::vector<std::size_t>& live,
                          std::vector<std::size_t>& seen, std::size_t generation,
                          std::vector<std::size_t>& stack) const {
  stack.push_back(from);
  while (!stack.empty()) {
    const std::size_t s = stack.back();
    stack.pop_back();
    // Keeps a state from being listed twice, and ends the circle of splits and jumps that a body
    // matching nothing makes, as in (a*)*.
    if (seen[s] == generation) continue;
    seen[s] = generation;
    const State& state = states_[s];
    switch (state.op) {
      case Op::Jump: stack.push_back(state.next); break;
      case Op::Split:
        // The order of these two changes only the order within live, not the answer.
        stack.push_back(state.other);
        stack.push_back(state.next);
        break;
      case Op::AtStart:
        if (at == 0) stack.push_back(s + 1);
        break;
      case Op::AtEnd:
        if (at == length) stack.push_back(s + 1);
        break;
      case Op::Byte:
      case Op::Match: live.push_back(s); break;
    }
  }
}

// Each step visits a state at most once, so the work grows with text length times states, even for
// nested repeats. With a|b on "b", the first Close gives {1, 3}; the byte passes state 3, and
// Close from 4 leaves Match alive.
bool ScriptPattern::Matches(std::string_view text) const {
  // seen[s] holds the step at which s was last added (steps count from 1), so no set is cleared.
  std::vector<std::size_t> seen(states_.size(), 0), live, next, stack;
  std::size_t generation = 1;
  Close(0, 0, text.size(), live, seen, generation, stack);
  for (std::size_t i = 0; i < text.size() && !live.empty(); ++i) {
    // A new number makes all marks in seen stale at once; without it, states reached in the last
    // step would be skipped in this one.
    ++generation;
    next.clear();
    const auto byte = static_cast<unsigned char>(text[i]);
    for (std::size_t s : live)
      if (states_[s].op == Op::Byte && states_[s].bytes.test(byte)) Close(s + 1, i + 1, text.size(), next, seen, generation, stack);
    live.swap(next);
  }
  // Only a Match alive after the last byte counts. One reached earlier is dropped at the next step
  // because it isn't a Byte state, so the pattern a does not match "ab".
  for (std::size_t s : live)
    if (states_[s].op == Op::Match) return true;
  return false;
}

}  // namespace fh
