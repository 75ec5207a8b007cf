#pragma once
// The outside services a run is wired with (advertising, analytics, HTTP, clock, ...), found by
// their interface type. app/ sets the real ones, tests set doubles. The registry does not own them.
#include <unordered_map>

#include "platform/TypeKey.h"

namespace fh {

class ServiceRegistry {
 public:
  template <class I>
  void Set(I* service) {
    if (service) {
      services_[TypeKey<I>()] = service;
    } else {
      services_.erase(TypeKey<I>());
    }
  }

  // The service, or nullptr when the run has none of this kind.
  template <class I>
  I* Get() const {
    auto it = services_.find(TypeKey<I>());
    return it == services_.end() ? nullptr : static_cast<I*>(it->second);
  }

 private:
  std::unordered_map<const void*, void*> services_;
};

}  // namespace fh
