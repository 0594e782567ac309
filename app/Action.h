#pragma once
// A callback held in a field: a std::function whose call is a no-op while nothing is registered,
// so that an invoker needs no check and an early event cannot crash.

#include <functional>
#include <utility>

namespace uydict {

template <typename... Args>
class Action : public std::function<void(Args...)> {
 public:
  using std::function<void(Args...)>::function;
  using std::function<void(Args...)>::operator=;

  void operator()(Args... args) const {
    if (*this) std::function<void(Args...)>::operator()(std::forward<Args>(args)...);
  }
};

}  // namespace uydict
