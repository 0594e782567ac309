#pragma once
// Stands up the application for a test: fresh platform services on a manual clock (see
// ns::ServiceScope), a new shared application whose URL opener and termination only record, the
// one window of screen size, and recording of animations and of what the application shows. A
// test shows a root controller, sends touches and pans along a path with timestamps from the
// clock, types through the application's keyboard input (the desktop window's path), advances
// time, pumps the run loop, runs the display pass (the Draw calls a frame would run, without
// painting), and reads back frames, hidden flags, animations, alerts and opened URLs.
//
//   uitest::UiHarness ui;
//   ui.Show(controller);
//   ui.Pan(uitest::UiHarness::Line({10, 300}, {210, 300}, 10));
//   ui.Advance(0.31);

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ns/ServiceScope.h"
#include "platform/ui/AnimationRecord.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/KeyCommand.h"
#include "platform/ui/TextRange.h"
#include "tests/support/TempDir.h"

namespace ui {
class AlertView;
class Application;
class View;
class ViewController;
class Window;
}  // namespace ui

namespace uitest {

class UiHarness {
 public:
  // The bundle folder defaults to a folder of the harness's own temporary folder.
  explicit UiHarness(std::filesystem::path bundleFolder = {});
  ~UiHarness();
  UiHarness(const UiHarness&) = delete;
  UiHarness& operator=(const UiHarness&) = delete;

  ns::ServiceScope& Services() { return *services_; }
  const std::filesystem::path& Folder() const { return dir_.path(); }
  ui::Application& App() { return *application_; }
  const std::shared_ptr<ui::Window>& Window() const { return window_; }

  // Makes the controller the window's root, shows the window and pumps the run loop, so that
  // the root has appeared and the window is laid out.
  void Show(const std::shared_ptr<ui::ViewController>& root);

  // Clock seconds; Advance moves the clock on and runs what falls due on the way; Pump runs
  // what is due now.
  double Now() const;
  void Advance(double seconds);
  void Pump();

  // Touches in screen coordinates, at the clock's time.
  void TouchDown(ui::Point location);
  void TouchMove(ui::Point location);
  void TouchUp(ui::Point location);
  // Down and up at one point, `hold` seconds apart.
  void Tap(ui::Point location, double hold = 0.05);
  // Down at the first point, one move per later point, each `step` seconds after the one
  // before, and up at the last point together with the last move.
  void Pan(const std::vector<ui::Point>& path, double step = 1.0 / 60);
  // count + 1 evenly spaced points from `from` to `to`.
  static std::vector<ui::Point> Line(ui::Point from, ui::Point to, int count);

  // Typing, for the key window's first responder, each followed by a pump of the run loop.
  void Type(std::u16string_view text);
  void TypeReturn();
  void TypeBackspace();
  void SetMarkedText(std::u16string_view text, ui::TextRange selected);
  void CommitMarkedText();
  bool TypeKeyCommand(const ui::KeyCommand& command);

  // Lays out and runs the display pass of every visible window, as painting a frame does.
  void Display();

  // Readback.
  static ui::Rect FrameInWindow(const ui::View& view);
  const std::vector<ui::AnimationRecord>& Animations() const;
  void ClearAnimations();
  std::vector<std::shared_ptr<ui::AlertView>> ShownAlerts() const;
  std::vector<std::shared_ptr<ui::AlertView>> VisibleAlerts() const;
  // Taps the button through the screen, where the alert shows it.
  void TapAlertButton(const ui::AlertView& alert, int index);
  const std::vector<std::u16string>& OpenedUrls() const;
  bool TerminationRequested() const;

 private:
  testsupport::TempDir dir_;
  std::unique_ptr<ns::ServiceScope> services_;
  std::shared_ptr<ui::Application> application_;
  std::shared_ptr<ui::Application> previousApplication_;
  std::shared_ptr<ui::Window> window_;
};

}  // namespace uitest
