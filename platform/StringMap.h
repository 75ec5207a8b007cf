#pragma once
// A hash map keyed by strings that is looked up with a std::string_view, building no
// std::string (what the store and the input state are read through every frame).
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace fh {

struct StringHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
};

template <class V>
using StringMap = std::unordered_map<std::string, V, StringHash, std::equal_to<>>;

}  // namespace fh
