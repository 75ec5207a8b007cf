#pragma once
// A key for a type that is cheap to hash and compare: the address of a tag made once per type.
// What the engine's registries (services, frame systems) look types up by, several times a frame.
namespace fh {

template <class T>
const void* TypeKey() {
  static const char tag = 0;
  return &tag;
}

}  // namespace fh
