/*
 * Builds a test environment around an application and a window. It sets up service scopes with a
 * temporary folder, installs the application globally and turns on recording of view animations.
 * The destructor undoes each step in reverse order, so the application that was installed before
 * is back once the harness ends. Input helpers send touches, text and key commands through the
 * application and then pump the run loop, and the timing helpers move a clock that the helpers
 * read in seconds.
 */
#include "tests/ui/harness/UiHarness.h"

#include <chrono>

#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewAnimation.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace uitest {

namespace {
// Rounds to the nearest tick of the clock's duration, so fractional seconds such as 0.39 map to
// the closest representable step.
ns::Clock::Duration ToClock(double seconds) {
  return std::chrono::round<ns::Clock::Duration>(std::chrono::duration<double>(seconds));
}
}  // namespace

// An empty bundleFolder falls back to a "bundle" folder inside the harness's temporary directory.
UiHarness::UiHarness(std::filesystem::path bundleFolder)
    : services_(std::make_unique<ns::ServiceScope>(
          dir_.path(), bundleFolder.empty() ? dir_.path() / "bundle" : std::move(bundleFolder))),
      application_(std::make_shared<ui::Application>()) {
  // Every URL request reports success, and termination requests run an empty handler.
  application_->SetUrlOpener([](const std::u16string&) { return true; });
  application_->SetTerminationHandler([] {});
  application_->SetRunningOnSimulator(false);
  application_->SetRecording(true);
  // Keeps the application being replaced so the destructor can reinstall it.
  previousApplication_ = ui::Application::Install(application_);
  ui::ViewAnimation::ClearRecords();
  ui::ViewAnimation::SetRecording(true);
  // Created after the application is installed, with the main screen's bounds.
  window_ = ui::View::Create<ui::Window>(ui::Screen::Main().Bounds());
}

UiHarness::~UiHarness() {
  // The window is released first, then animation recording ends, then the previous application
  // comes back, and the services go last.
  window_.reset();
  ui::ViewAnimation::SetRecording(false);
  ui::ViewAnimation::ClearRecords();
  ui::Application::Install(previousApplication_);
  application_.reset();
  services_.reset();
}

void UiHarness::Show(const std::shared_ptr<ui::ViewController>& root) {
  window_->SetRootViewController(root);
  window_->MakeKeyAndVisible();
  // Pumping here delivers the DidAppear callbacks, so tests start with the root fully on screen.
  Pump();
}

double UiHarness::Now() const {
  return std::chrono::duration<double>(services_->TheClock().Now()).count();
}

// Moves the run loop's clock forward by the rounded duration.
void UiHarness::Advance(double seconds) { services_->Loop().Advance(ToClock(seconds)); }

void UiHarness::Pump() { services_->Loop().RunUntilIdle(); }

void UiHarness::TouchDown(ui::Point location) {
  application_->BeginTouch(location, Now());
  Pump();
}

void UiHarness::TouchMove(ui::Point location) {
  application_->MoveTouch(location, Now());
  Pump();
}

void UiHarness::TouchUp(ui::Point location) {
  application_->EndTouch(location, Now());
  Pump();
}

void UiHarness::Tap(ui::Point location, double hold) {
  TouchDown(location);
  Advance(hold);
  TouchUp(location);
}

// An empty path sends nothing. A path with a single point touches down and up at that point with
// no moves, and each later point comes step seconds after the one before it.
void UiHarness::Pan(const std::vector<ui::Point>& path, double step) {
  if (path.empty()) return;
  TouchDown(path.front());
  for (std::size_t i = 1; i < path.size(); ++i) {
    Advance(step);
    TouchMove(path[i]);
  }
  TouchUp(path.back());
}

// Returns count + 1 evenly spaced points, e.g. from (0,0) to (10,0) with count 2 gives (0,0),
// (5,0), (10,0). A count of zero or less yields only the end point, since f is then 1.
std::vector<ui::Point> UiHarness::Line(ui::Point from, ui::Point to, int count) {
  std::vector<ui::Point> points;
  for (int i = 0; i <= count; ++i) {
    const double f = count > 0 ? static_cast<double>(i) / count : 1;
    points.push_back(ui::Point{from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
  }
  return points;
}

void UiHarness::Type(std::u16string_view text) {
  application_->InsertText(text);
  Pump();
}

void UiHarness::TypeReturn() {
  application_->InsertReturn();
  Pump();
}

void UiHarness::TypeBackspace() {
  application_->DeleteBackward();
  Pump();
}

void UiHarness::SetMarkedText(std::u16string_view text, ui::TextRange selected) {
  application_->SetMarkedText(text, selected);
  Pump();
}

void UiHarness::CommitMarkedText() {
  application_->UnmarkText();
  Pump();
}

bool UiHarness::TypeKeyCommand(const ui::KeyCommand& command) {
  const bool handled = application_->HandleKeyCommand(command);
  Pump();
  return handled;
}

// For each visible window, layout runs before display, so drawing sees the final frames.
void UiHarness::Display() {
  for (const auto& window : application_->VisibleWindows()) {
    window->LayoutIfNeeded();
    window->DisplayIfNeeded();
  }
}

ui::Rect UiHarness::FrameInWindow(const ui::View& view) {
  // A null target view converts to window coordinates.
  return view.ConvertRectToView(view.Bounds(), nullptr);
}

const std::vector<ui::AnimationRecord>& UiHarness::Animations() const {
  return ui::ViewAnimation::Records();
}

void UiHarness::ClearAnimations() { ui::ViewAnimation::ClearRecords(); }

std::vector<std::shared_ptr<ui::AlertView>> UiHarness::ShownAlerts() const {
  return application_->ShownAlerts();
}

std::vector<std::shared_ptr<ui::AlertView>> UiHarness::VisibleAlerts() const {
  return application_->VisibleAlerts();
}

// An index with no button is ignored; otherwise the harness taps the middle of the button's frame
// in the window.
void UiHarness::TapAlertButton(const ui::AlertView& alert, int index) {
  const auto button = alert.ButtonAtIndex(index);
  if (!button) return;
  const ui::Rect frame = FrameInWindow(*button);
  Tap(ui::Point{frame.MidX(), frame.MidY()});
}

const std::vector<std::u16string>& UiHarness::OpenedUrls() const {
  return application_->OpenedUrls();
}

bool UiHarness::TerminationRequested() const { return application_->TerminationRequested(); }

}  // namespace uitest
