#pragma once
// The process's entry into the toolkit: makes the application delegate of the class registered
// under a name, gives it to the shared application and runs the installed UI loop. Delegate
// classes are registered by name first (Register), as the entry point names its delegate.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ui {

class ApplicationDelegate;

class ApplicationMain {
 public:
  using DelegateFactory = std::function<std::shared_ptr<ApplicationDelegate>()>;

  // Registers (or replaces) the delegate class known by `name`.
  static void Register(std::string name, DelegateFactory factory);
  template <class T>
  static void Register(std::string name) {
    Register(std::move(name), [] { return std::make_shared<T>(); });
  }

  // Runs the application; returns the loop's exit status. `principalClassName`: none for the
  // toolkit's own application class, the only one there is. Throws std::invalid_argument for a
  // principal class or delegate class that is not known, std::logic_error when no UI loop is
  // installed.
  static int Run(int argc, char** argv, const std::optional<std::string>& principalClassName,
                 std::string_view delegateClassName);
};

}  // namespace ui
