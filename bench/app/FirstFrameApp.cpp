// The start-up benchmark's floor: the same desktop window as the application's (Host, its fonts
// and text measurement), showing one painted frame of an empty screen and nothing of the
// application. Prints "ready WINDOW_ID SCALE" once that frame is shown, as bin/uydict does with
// UYDICT_REPORT=1, and ends when the window is closed.

#include <iostream>
#include <memory>
#include <string>

#include "platform/host/Host.h"
#include "platform/ui/Application.h"
#include "platform/ui/Color.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

int main() {
  const auto application = ui::Application::Shared();
  application->SetTerminationHandler([] {});
  host::Host host({});
  const auto window = ui::View::Create<ui::Window>(ui::Screen::Main().Bounds());
  window->SetBackgroundColor(ui::Color::Rgba(1, 1, 1));
  window->MakeKeyAndVisible();
  while (!host.Turn()) {
  }
  std::cout << "ready " << host.Window().NativeWindowId() << " " << host.Window().Scale() << std::endl;
  return host.Run();
}
