// The program the real-window smoke test starts: the development screen in the desktop window,
// with probes that report on standard output what reaches them: touches, a pan, the button, the
// keyboard, the application going to the background and ending.
//
//   host_smoke_app OUTPUT_FOLDER
// prints "ready WINDOW_ID SCALE" once the first frame is shown and its own picture of the screen
// is in OUTPUT_FOLDER/own.png, and "rest N" when its screen has come to rest after rest request N.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "platform/desktop/DesktopServices.h"
#include "platform/host/Host.h"
#include "platform/ns/Text.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/TouchEvent.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Touch.h"
#include "platform/ui/Window.h"
#include "tests/render/DevelopmentScreen.h"

namespace {

void Report(const std::string& line) {
  std::cout << line << std::endl;  // flushed at once: the test reads it as it comes
}

std::string Where(const ui::Point& p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

class TouchProbe : public ui::View {
 public:
  using ui::View::View;
  void TouchesBegan(const ui::TouchList& touches, const ui::TouchEvent& event) override {
    Say("began", touches, event);
  }
  void TouchesMoved(const ui::TouchList& touches, const ui::TouchEvent& event) override {
    Say("moved", touches, event);
  }
  void TouchesEnded(const ui::TouchList& touches, const ui::TouchEvent& event) override {
    Say("ended", touches, event);
  }
  void TouchesCancelled(const ui::TouchList& touches, const ui::TouchEvent& event) override {
    Say("cancelled", touches, event);
  }

 private:
  static void Say(const char* phase, const ui::TouchList& touches, const ui::TouchEvent& event) {
    Report(std::string("touch ") + phase + " " + Where(touches.at(0)->LocationInView(nullptr)) +
           " " + std::to_string(event.Timestamp()));
  }
};

// The first responder: reports what the keyboard types.
class KeyProbe : public ui::View, public ui::KeyInput {
 public:
  using ui::View::View;
  bool CanBecomeFirstResponder() const override { return true; }
  bool HasText() const override { return false; }
  void InsertText(std::u16string_view text) override {
    Report(text == u"\n" ? std::string("key return") : "text " + ns::Utf16ToUtf8(text));
  }
  void DeleteBackward() override { Report("key delete"); }
  void SetMarkedText(std::u16string_view, ui::TextRange) override {}
  void UnmarkText() override {}
  std::optional<ui::TextRange> MarkedTextRange() const override { return std::nullopt; }
  ui::TextRange SelectedRange() const override { return {}; }
  ui::Rect CaretRect() const override { return Bounds(); }
};

class Delegate : public ui::ApplicationDelegate {
 public:
  void DidEnterBackground(ui::Application& /*application*/) override { Report("background"); }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: host_smoke_app OUTPUT_FOLDER\n";
    return 2;
  }
  const std::filesystem::path output = argv[1];
  const auto application = ui::Application::Shared();
  // As the application's main() does.
  desktop::DesktopServices::Install(*application);
  application->SetDelegate(std::make_shared<Delegate>());
  application->SetTerminationHandler([] { Report("terminated"); });

  host::Host host({2, "uydict smoke test"});
  // As in the application's loop: what a handler lets escape is a line on standard error, which
  // the test reads, and the program goes on.
  host.SetGuarded(true);
  host.SetRestHandler([](std::int64_t request) { Report("rest " + std::to_string(request)); });
  const auto window = ui::View::Create<ui::Window>(ui::Screen::Main().Bounds());
  const auto screen = rendertest::DevelopmentScreen::Make();
  window->AddSubview(screen.root);
  screen.button->AddTarget(nullptr, ui::ControlEvent::TouchUpInside,
                           [](ui::Control&) { Report("button tapped"); });
  auto probe = ui::View::Create<TouchProbe>(ui::Rect(0, 380, 320, 188));
  probe->SetBackgroundColor(ui::Color::Rgba(0.8, 0.9, 0.8));
  probe->AddGestureRecognizer(std::make_shared<ui::PanGestureRecognizer>([](ui::GestureRecognizer& g) {
    auto& pan = static_cast<ui::PanGestureRecognizer&>(g);
    if (pan.State() != ui::GestureRecognizerState::Ended) return;
    Report("pan ended " + Where(pan.TranslationInView(nullptr)) + " " +
           Where(pan.VelocityInView(nullptr)));
  }));
  screen.root->AddSubview(probe);
  auto keys = ui::View::Create<KeyProbe>(ui::Rect(0, 0, 1, 1));
  screen.root->AddSubview(keys);
  window->MakeKeyAndVisible();
  keys->BecomeFirstResponder();

  while (!host.Turn()) {
  }
  render::Renderer::WriteScreenPng(output / "own.png", host.Window().Scale());
  Report("ready " + std::to_string(host.Window().NativeWindowId()) + " " +
         std::to_string(host.Window().Scale()));
  return host.Run();
}
