#pragma once
// The slot behind each of the platform's process-wide services (main run loop, standard user
// defaults, bundle, folders, console, notification centre, wall clock). The application uses the
// default instance, made on first use; tests install fresh ones and put the previous ones back.
// Slots are never destroyed, so a detached thread that reaches one during exit finds it intact.

#include <functional>
#include <memory>
#include <mutex>
#include <utility>

#include "platform/ns/ScopedSlots.h"

namespace ns {

template <typename T>
class Installed {
 public:
  explicit Installed(std::function<std::shared_ptr<T>()> makeDefault)
      : makeDefault_(std::move(makeDefault)) {}

  // A slot that is never destroyed; each service keeps one in a function-local static.
  static Installed& Leaked(std::function<std::shared_ptr<T>()> makeDefault) {
    return *new Installed(std::move(makeDefault));
  }

  // A leaked slot that every ServiceScope empties for its test and puts back after it (see
  // ScopedSlots): for the services of layers above this one.
  static Installed& LeakedPerScope(std::function<std::shared_ptr<T>()> makeDefault) {
    auto& slot = Leaked(std::move(makeDefault));
    ScopedSlots::Register([&slot] {
      return [&slot, previous = slot.Install(nullptr)]() mutable { slot.Install(std::move(previous)); };
    });
    return slot;
  }

  // The installed instance; the default one is made by the first caller when none is installed.
  std::shared_ptr<T> Get() {
    std::lock_guard lock(mutex_);
    if (!value_) value_ = makeDefault_();
    return value_;
  }

  // The installed instance, or null when none was installed or made yet.
  std::shared_ptr<T> Peek() {
    std::lock_guard lock(mutex_);
    return value_;
  }

  // Installs an instance (null: the default is made again on next use); returns the previous one.
  std::shared_ptr<T> Install(std::shared_ptr<T> value) {
    std::lock_guard lock(mutex_);
    std::swap(value_, value);
    return value;
  }

 private:
  std::mutex mutex_;
  std::shared_ptr<T> value_;
  std::function<std::shared_ptr<T>()> makeDefault_;
};

}  // namespace ns
