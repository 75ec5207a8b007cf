#include "backends/NlohmannJsonReader.h"

#include <nlohmann/json.hpp>

#include <new>

#include "platform/Log.h"
#include "platform/Utf8.h"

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

}  // namespace

std::string ReplaceInvalidUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  while (!bytes.empty()) {
    const std::size_t n = Utf8SequenceLength(bytes);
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
