#pragma once
// What runs the application once its delegate exists: the desktop's window loop, which main()
// installs, or a test's. `ApplicationMain` hands the shared application to it. It is a service of
// the test scope: none is installed when a scope begins.

#include <memory>

namespace ui {

class Application;

class UiLoop {
 public:
  virtual ~UiLoop() = default;

  // Launches the application (Application::Launch) once the window system is ready, then runs
  // until the application ends; returns the process's exit status.
  virtual int Run(Application& application) = 0;

  // The installed loop; null while none is.
  static std::shared_ptr<UiLoop> Installed();
  // Installs a loop (null: none); returns the previous one.
  static std::shared_ptr<UiLoop> Install(std::shared_ptr<UiLoop> loop);
};

}  // namespace ui
