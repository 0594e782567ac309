#pragma once
// The receiving side of key-value observation (see Observable.h). An observer that is destroyed
// ends every observation it still holds, so no object ever calls a destroyed observer.

#include <memory>
#include <string_view>
#include <vector>

#include "platform/ns/Observable.h"

namespace ns {

class Observer {
 public:
  Observer() = default;
  virtual ~Observer();
  Observer(const Observer&) = delete;
  Observer& operator=(const Observer&) = delete;

  // keyPath and context as registered; object is the object the observation was added to.
  virtual void ObserveValue(std::string_view keyPath, Observable* object,
                            const ObservedChange& change, void* context) = 0;

 private:
  friend class Observable;
  std::vector<std::shared_ptr<Observable::Registration>> registrations_;
};

}  // namespace ns
