/*
 * Keeps a process-wide table of delegate factories by name, filled by Register. Run looks a name
 * up in it, makes the delegate, hands it to the shared application and gives control to the
 * installed UI loop. So each delegate class must be registered before Run names it.
 */
#include "platform/ui/ApplicationMain.h"

#include <map>
#include <mutex>
#include <stdexcept>

#include "platform/ui/Application.h"
#include "platform/ui/UiLoop.h"

namespace ui {

namespace {
struct Registry {
  std::mutex mutex;
  // The transparent std::less<> lets find take Run's string_view without building a std::string.
  std::map<std::string, ApplicationMain::DelegateFactory, std::less<>> factories;
};
Registry& Classes() {
  static auto* registry = new Registry;  // never destroyed: reachable during exit
  return *registry;
}
}  // namespace

void ApplicationMain::Register(std::string name, DelegateFactory factory) {
  auto& registry = Classes();
  std::lock_guard lock(registry.mutex);
  registry.factories[std::move(name)] = std::move(factory);
}

int ApplicationMain::Run(int /*argc*/, char** /*argv*/,
                         const std::optional<std::string>& principalClassName,
                         std::string_view delegateClassName) {
  if (principalClassName) {
    throw std::invalid_argument("no application class named " + *principalClassName);
  }
  DelegateFactory factory;
  {
    auto& registry = Classes();
    std::lock_guard lock(registry.mutex);
    const auto found = registry.factories.find(delegateClassName);
    if (found == registry.factories.end()) {
      throw std::invalid_argument("no application delegate class named " +
                                  std::string(delegateClassName));
    }
    // The factory is copied out and called only after the lock is released; std::mutex is not
    // recursive, so a factory that called Register under the lock would deadlock.
    factory = found->second;
  }
  const auto loop = UiLoop::Installed();
  if (!loop) throw std::logic_error("no UI loop is installed to run the application");
  const auto application = Application::Shared();
  application->SetDelegate(factory());
  return loop->Run(*application);
}

}  // namespace ui
