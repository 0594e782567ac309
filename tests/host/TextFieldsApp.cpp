// The program the real-window text test starts: two text fields in the desktop window that
// report on standard output each text their editing-changed handler sees and each Return.
//
//   host_text_fields_app
// prints "ready WINDOW_ID SCALE" once the first frame is shown, with the first field focused.

#include <iostream>
#include <memory>
#include <string>

#include "platform/desktop/DesktopServices.h"
#include "platform/host/Host.h"
#include "platform/ns/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/Window.h"

namespace {

void Report(const std::string& line) { std::cout << line << std::endl; }

class ReturnReporter : public ui::TextFieldDelegate {
 public:
  bool ShouldReturn(ui::TextField& /*field*/) override {
    Report("return");
    return true;
  }
};

}  // namespace

int main() {
  const auto application = ui::Application::Shared();
  desktop::DesktopServices::Install(*application);
  host::Host host({2, "uydict text fields"});
  // As in the application's loop: what a handler lets escape is a line on standard error, which
  // the test reads, and the program goes on.
  host.SetGuarded(true);
  const auto window = ui::View::Create<ui::Window>(ui::Screen::Main().Bounds());
  window->SetBackgroundColor(ui::Color::WhiteColor());
  std::shared_ptr<ui::TextField> fields[2];
  const char* names[] = {"a", "b"};
  for (int i = 0; i < 2; ++i) {
    fields[i] = ui::View::Create<ui::TextField>(ui::Rect(10, 100 + 100 * i, 300, 40));
    fields[i]->SetDelegate(std::make_shared<ReturnReporter>());
    const std::string name = names[i];
    fields[i]->AddTarget(nullptr, ui::ControlEvent::EditingChanged, [name](ui::Control& control) {
      Report("changed " + name + " " +
             ns::Utf16ToUtf8(static_cast<ui::TextField&>(control).Text()) + "|");
    });
    window->AddSubview(fields[i]);
  }
  window->MakeKeyAndVisible();
  fields[0]->BecomeFirstResponder();
  while (!host.Turn()) {
  }
  Report("ready " + std::to_string(host.Window().NativeWindowId()) + " " +
         std::to_string(host.Window().Scale()));
  return host.Run();
}
