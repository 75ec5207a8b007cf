#pragma once
// A progress store key that carries its value's type and its default: the store reads and writes
// a key through it (ProgressStore::Get / Set), so a read returns the key's own type, a write of
// another type does not compile, and the default is written once, where the key is declared.
//
// The value types are int, float and std::string (a string key's default is a string_view, so a
// key can be constexpr). A key of a family ("Bus" + N + "Status") owns the name it was built with
// (Name = std::string); a fixed key names a literal (Name = std::string_view).
#include <string>
#include <string_view>

#include "platform/StoreValue.h"

namespace fh {

template <class T>
struct StoreTypeOf;
template <>
struct StoreTypeOf<int> {
  static constexpr StoreType kType = StoreType::Int;
  using Default = int;
};
template <>
struct StoreTypeOf<float> {
  static constexpr StoreType kType = StoreType::Float;
  using Default = float;
};
template <>
struct StoreTypeOf<std::string> {
  static constexpr StoreType kType = StoreType::String;
  using Default = std::string_view;
};

template <class T, class Name = std::string_view>
struct StoreKey {
  using Value = T;
  using Default = typename StoreTypeOf<T>::Default;
  static constexpr StoreType kType = StoreTypeOf<T>::kType;

  Name name;
  Default defaultValue{};
};

// A key built at the moment of use, from a family's prefix, number and suffix.
template <class T>
using FamilyStoreKey = StoreKey<T, std::string>;

}  // namespace fh
