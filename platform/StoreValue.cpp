/*
 * Converts store types to their names and back by exact, case-sensitive comparison.
 */
#include "platform/StoreValue.h"

namespace fh {

std::string_view StoreTypeName(StoreType type) {
  switch (type) {
    case StoreType::Int: return "int";
    case StoreType::Float: return "float";
    case StoreType::String: return "string";
  }
  // Reached only by a value outside the enum, which then reads as an int.
  return "int";
}

std::optional<StoreType> ParseStoreTypeName(std::string_view name) {
  if (name == "int") return StoreType::Int;
  if (name == "float") return StoreType::Float;
  if (name == "string") return StoreType::String;
  return std::nullopt;
}

}  // namespace fh
