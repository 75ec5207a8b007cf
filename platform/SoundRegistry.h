#pragma once
// The engine's list of the sound sources and ambiences attached in its scene, in the order they
// were attached, so the front end reads them each frame without walking every object. An entry
// stays listed while its component is attached, hidden or not: whether it is heard is read from
// the component and its object.
#include <algorithm>
#include <vector>

namespace fh {

class Ambience;
class SoundSource;

class SoundRegistry {
 public:
  const std::vector<SoundSource*>& Sources() const { return sources_; }
  const std::vector<Ambience*>& Ambiences() const { return ambiences_; }

  // Told by the components as they are attached and destroyed.
  void Add(SoundSource& s) { sources_.push_back(&s); }
  void Remove(SoundSource& s) { Drop(sources_, &s); }
  void Add(Ambience& a) { ambiences_.push_back(&a); }
  void Remove(Ambience& a) { Drop(ambiences_, &a); }

 private:
  template <class T>
  static void Drop(std::vector<T*>& list, T* item) {
    if (auto it = std::find(list.begin(), list.end(), item); it != list.end()) list.erase(it);
  }
  std::vector<SoundSource*> sources_;
  std::vector<Ambience*> ambiences_;
};

}  // namespace fh
