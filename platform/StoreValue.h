#pragma once
// One value of the progress store: a 32-bit signed int, a 32-bit float or a string. Only the field
// named by `type` is meaningful; the others stay zero/empty so that values compare field by field.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fh {

enum class StoreType : std::uint8_t { Int, Float, String };

struct StoreValue {
  StoreType type = StoreType::Int;
  std::int32_t i = 0;
  float f = 0.0f;
  std::string s;

  static StoreValue Int(std::int32_t v) { return {StoreType::Int, v, 0.0f, {}}; }
  static StoreValue Float(float v) { return {StoreType::Float, 0, v, {}}; }
  static StoreValue String(std::string_view v) { return {StoreType::String, 0, 0.0f, std::string(v)}; }

  bool operator==(const StoreValue&) const = default;
};

// "int", "float" or "string": the names the save file and the store tools use.
std::string_view StoreTypeName(StoreType type);
std::optional<StoreType> ParseStoreTypeName(std::string_view name);

}  // namespace fh
