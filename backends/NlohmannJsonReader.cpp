#include "backends/NlohmannJsonReader.h"

#include <nlohmann/json.hpp>

#include <new>

#include "platform/Log.h"

namespace fh {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

struct TooDeep {};

class NlohmannJsonDocument : public JsonDocument {
 public:
  explicit NlohmannJsonDocument(Json value) : value_(std::move(value)) {}

  int Count() const override { return static_cast<int>(value_.size()); }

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

// Length of the valid UTF-8 sequence at the start of `s`, 0 when it does not start with one.
std::size_t ValidSequenceLength(std::string_view s) {
  const auto b0 = static_cast<unsigned char>(s[0]);
  if (b0 < 0x80) return 1;
  std::size_t len;
  unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    len = 2;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    len = 3;
    if (b0 == 0xE0) lo = 0xA0;        // no overlong forms
    if (b0 == 0xED) hi = 0x9F;        // no surrogates
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    len = 4;
    if (b0 == 0xF0) lo = 0x90;        // no overlong forms
    if (b0 == 0xF4) hi = 0x8F;        // nothing above U+10FFFF
  } else {
    return 0;
  }
  if (s.size() < len) return 0;
  const auto b1 = static_cast<unsigned char>(s[1]);
  if (b1 < lo || b1 > hi) return 0;
  for (std::size_t i = 2; i < len; ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0;
  return len;
}

}  // namespace

std::string ReplaceInvalidUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  while (!bytes.empty()) {
    const std::size_t n = ValidSequenceLength(bytes);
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
    const std::string text = ReplaceInvalidUtf8(bytes);
    Json::parser_callback_t limitDepth = [](int depth, Json::parse_event_t event, Json&) {
      if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
          depth >= kMaxDepth)
        throw TooDeep{};
      return true;
    };
    Json value = Json::parse(text, limitDepth, /*allow_exceptions=*/false);
    if (!value.is_object() && !value.is_array()) return nullptr;
    return std::make_unique<NlohmannJsonDocument>(std::move(value));
  } catch (const TooDeep&) {
    Log("JSON document nested deeper than " + std::to_string(kMaxDepth) + " levels; it was not read");
  } catch (const std::bad_alloc&) {
    Log("JSON document too large to read in memory; it was not read");
  } catch (const std::exception& e) {
    Log(std::string("JSON document could not be read: ") + e.what());
  }
  return nullptr;
}

}  // namespace fh
