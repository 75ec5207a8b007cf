/*
 * Turns bytes into a JSON document whose members can be read as text. Parse first repairs the
 * UTF-8, then lets the library's event parser drive LinearBuilder, and wraps the finished tree in
 * NlohmannJsonDocument. Failures of any kind come back as null rather than as an exception.
 */
#include "backends/NlohmannJsonReader.h"

#include <nlohmann/json.hpp>

#include <new>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Log.h"
#include "platform/Utf8.h"

namespace fh {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

// Builds the document from the parser's events. nlohmann's own builder inserts each member of
// an ordered object by a linear search for its key, so a document of n members costs n^2; here
// each open object keeps a hash index of its keys, and a member costs the same however many came
// before it. Duplicates keep the last value in the first one's place, as the library does.
class LinearBuilder {
 public:
  explicit LinearBuilder(std::size_t maxDepth) : maxDepth_(maxDepth) {}

  bool null() { return Put(Json(nullptr)); }
  bool boolean(bool v) { return Put(Json(v)); }
  bool number_integer(Json::number_integer_t v) { return Put(Json(v)); }
  bool number_unsigned(Json::number_unsigned_t v) { return Put(Json(v)); }
  bool number_float(Json::number_float_t v, const Json::string_t&) { return Put(Json(v)); }
  bool string(Json::string_t& v) { return Put(Json(std::move(v))); }
  bool binary(Json::binary_t& v) { return Put(Json(std::move(v))); }
  bool start_object(std::size_t) { return Open(Json::object()); }
  bool start_array(std::size_t) { return Open(Json::array()); }
  bool key(Json::string_t& k) {
    // The parser sends a key only inside an object, so open_ is not empty here. The key waits
    // until its value is complete, which for a nested container is when that container closes.
    open_.back().key = std::move(k);
    return true;
  }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  // Returning false makes sax_parse return false instead of throwing.
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

  bool TooDeep() const { return tooDeep_; }
  Json Take() { return std::move(root_); }

 private:
  struct Container {
    Json value;
    std::unordered_map<std::string, std::size_t> index;  // objects: key -> member position
    std::string key;                                     // objects: the key of the next value
  };
  using Members = std::vector<std::pair<const std::string, Json>>;  // ordered_map's storage

  bool Open(Json value) {
    // The limit counts containers open at once: with a maximum of 2, [[1]] is read and [[[1]]]
    // stops at its third bracket. Returning false ends the parse, and the flag tells this case
    // from a syntax error.
    if (open_.size() >= maxDepth_) {
      tooDeep_ = true;
      return false;
    }
    open_.push_back({std::move(value), {}, {}});
    return true;
  }

  // A container joins its parent only when it is complete. It has to be popped first, so that Put
  // sees the parent on top, or an empty stack for the root.
  bool Close() {
    Json value = std::move(open_.back().value);
    open_.pop_back();
    return Put(std::move(value));
  }

  bool Put(Json value) {
    if (open_.empty()) {
      root_ = std::move(value);
      return true;
    }
    Container& top = open_.back();
    if (top.value.is_array()) {
      top.value.get_ref<Json::array_t&>().push_back(std::move(value));
      return true;
    }
    Members& members = top.value.get_ref<Json::object_t&>();
    // For {"a":1,"b":2,"a":3} the index maps a to 0 and b to 1; the second a finds 0 and
    // overwrites that value, giving {"a":3,"b":2}. The index stores positions, not pointers, so
    // they stay right when the vector reallocates.
    const auto [at, added] = top.index.try_emplace(top.key, members.size());
    if (added) {
      // The index has made its own copy of the key by now, so the original can be moved.
      members.emplace_back(std::move(top.key), std::move(value));
    } else {
      members[at->second].second = std::move(value);
    }
    return true;
  }

  std::size_t maxDepth_;
  std::vector<Container> open_;
  Json root_;
  bool tooDeep_ = false;
};

class NlohmannJsonDocument : public JsonDocument {
 public:
  explicit NlohmannJsonDocument(Json value) : value_(std::move(value)) {}

  int Count() const override { return static_cast<int>(value_.size()); }

  // Gives a string member without quotes and any other value as compact JSON: "x" comes back as x,
  // [1,2] as [1,2], and null as the text null. An absent member, or a document that is an array,
  // gives nullopt.
  std::optional<std::string> MemberText(std::string_view key) const override {
    if (!value_.is_object()) return std::nullopt;
    auto it = value_.find(key);
    if (it == value_.end()) return std::nullopt;
    if (it->is_string()) return it->get<std::string>();
    return Dump(*it);
  }

  std::string Text() const override { return Dump(value_); }

 private:
  static std::string Dump(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }
  Json value_;
};

}  // namespace

std::string ReplaceInvalidUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  while (!bytes.empty()) {
    const std::size_t n = Utf8SequenceLength(bytes);
    // A length of 0 is taken to mean that no valid sequence starts here. Only one byte is then
    // skipped, so a valid character right after a bad byte is kept.
    if (n == 0) {
      out += kReplacement;
      bytes.remove_prefix(1);
    } else {
      out.append(bytes.substr(0, n));
      bytes.remove_prefix(n);
    }
  }
  return out;
}

std::unique_ptr<JsonDocument> NlohmannJsonReader::Parse(std::string_view bytes) const {
  try {
    // The parser rejects invalid UTF-8, so without this step one bad byte would lose the whole
    // document. It sits inside the try because the copy can run out of memory too.
    const std::string text = ReplaceInvalidUtf8(bytes);
    LinearBuilder builder(kMaxDepth);
    if (!Json::sax_parse(text, &builder)) {
      if (builder.TooDeep())
        Log("JSON document nested deeper than " + std::to_string(kMaxDepth) + " levels; it was not read");
      return nullptr;
    }
    Json value = builder.Take();
    // A bare value such as 42 is valid JSON but is refused here, so a document is either an object
    // or an array.
    if (!value.is_object() && !value.is_array()) return nullptr;
    return std::make_unique<NlohmannJsonDocument>(std::move(value));
  } catch (const std::bad_alloc&) {
    Log("JSON document too large to read in memory; it was not read");
  } catch (const std::exception& e) {
    Log(std::string("JSON document could not be read: ") + e.what());
  }
  return nullptr;
}

}  // namespace fh
