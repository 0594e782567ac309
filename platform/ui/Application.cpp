/*
 * Implements the shared application object and routes the input that the desktop window or a test
 * sends it. Windows are kept in two weak lists: every window known, and the windows made key,
 * oldest first, so that a modal window going away hands the key back to the one before it. A touch
 * goes to the topmost visible window under it, which is held in touchWindow_ so that its moves and
 * its end reach the same window. Keyboard input is resolved through KeyTarget to the key window's
 * first responder. Lifecycle events tell the delegate first, then post the notification.
 */
#include "platform/ui/Application.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/ns/Installed.h"
#include "platform/ns/NotificationCenter.h"
#include "platform/ns/Text.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewAnimation.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace ui {

namespace {

// A function-local static, so the slot is set up on the first call; its factory makes a default
// Application when none was installed.
ns::Installed<Application>& Slot() {
  static auto& slot =
      ns::Installed<Application>::Leaked([] { return std::make_shared<Application>(); });
  return slot;
}

// Only the exact texts "1" and "true" turn it on; "TRUE", "yes" or an empty value leave it off.
bool SimulatorFromEnvironment() {
  const char* value = std::getenv("UYDICT_SIMULATOR");
  if (value == nullptr) return false;
  const std::string text(value);
  return text == "1" || text == "true";
}

}  // namespace

// Such a text can never be taken for an option of an opener.
bool Application::IsAbsoluteUrl(std::u16string_view url) {
  // No colon (as in "foo/bar") or a colon at 0 (as in ":foo") means there is no scheme. For
  // "mailto:x" the colon is at 6, 'm' is a letter and "ailto" passes the loop.
  const auto colon = url.find(u':');
  if (colon == std::u16string_view::npos || colon == 0) return false;
  const auto isAlpha = [](char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); };
  if (!isAlpha(url[0])) return false;
  for (std::size_t i = 1; i < colon; ++i) {
    const char16_t c = url[i];
    if (!isAlpha(c) && !(c >= u'0' && c <= u'9') && c != u'+' && c != u'-' && c != u'.') {
      return false;
    }
  }
  return std::none_of(url.begin(), url.end(), [](char16_t c) { return c < 0x20 || c == 0x7F; });
}

// The environment is read once, at construction; later changes need SetRunningOnSimulator.
Application::Application() : runningOnSimulator_(SimulatorFromEnvironment()) {}

// Index -1 names no button, and dismissing in code does not tell the delegate.
Application::~Application() {
  for (const auto& alert : shownAlerts_.Live()) alert->DismissWithClickedButtonIndex(-1, false);
  for (const auto& sheet : shownSheets_.Live()) sheet->DismissWithClickedButtonIndex(-1, false);
}

std::shared_ptr<Application> Application::Shared() { return Slot().Get(); }

std::shared_ptr<Application> Application::Install(std::shared_ptr<Application> application) {
  return Slot().Install(std::move(application));
}

bool Application::Launch(const ApplicationDelegate::LaunchOptions& options) {
  // With no delegate, launching counts as a success.
  return delegate_ ? delegate_->FinishedLaunching(*this, options) : true;
}

void Application::WindowBecameKey(const std::shared_ptr<Window>& window) {
  AddWindow(window);
  keyWindow_ = window;
  // Drops expired entries and an earlier entry of the same window, so it moves to the end: making
  // A, B, then A key again leaves [B, A].
  std::erase_if(keyWindows_, [&](const auto& weak) {
    const auto w = weak.lock();
    return !w || w == window;
  });
  keyWindows_.push_back(window);
}

void Application::ResignKeyWindow(const Window& window) {
  // The window leaves the history first, so it cannot be handed the key back itself.
  std::erase_if(keyWindows_, [&](const auto& weak) {
    const auto w = weak.lock();
    return !w || w.get() == &window;
  });
  // Only the current key window's resignation moves the key: with a history of [A, B] after M
  // resigns, B becomes key if shown, else A. If neither is shown, there is no key window.
  if (keyWindow_.lock().get() != &window) return;
  keyWindow_.reset();
  for (auto it = keyWindows_.rbegin(); it != keyWindows_.rend(); ++it) {
    if (const auto previous = it->lock(); previous && !previous->Hidden()) {
      keyWindow_ = previous;
      return;
    }
  }
}

KeyInput* Application::KeyTarget() const {
  const auto window = KeyWindow();
  // Null when there is no key window or its first responder does not take text, which makes every
  // keyboard method below do nothing.
  return window ? dynamic_cast<KeyInput*>(window->FirstResponder()) : nullptr;
}

void Application::InsertText(std::u16string_view text) {
  KeyInput* target = KeyTarget();
  if (target == nullptr || text.empty()) return;
  // Committing: the typed text replaces the marked text with the caret at its end (location
  // text.size(), length 0), then the unmark makes it ordinary text.
  if (target->MarkedTextRange()) {
    target->SetMarkedText(text, TextRange{text.size(), 0});
    target->UnmarkText();
    return;
  }
  target->InsertText(text);
}

void Application::InsertReturn() { InsertText(u"\n"); }

void Application::DeleteBackward() {
  if (KeyInput* target = KeyTarget()) target->DeleteBackward();
}

void Application::SetMarkedText(std::u16string_view text, TextRange selected) {
  KeyInput* target = KeyTarget();
  // An empty text is dropped when nothing is marked; when text is marked, it clears the marked
  // text.
  if (target == nullptr || (text.empty() && !target->MarkedTextRange())) return;
  // The selection cannot reach past the marked text.
  selected.location = std::min(selected.location, text.size());
  // The location is clamped first, so the subtraction cannot underflow: for "abc" with {5, 2}, the
  // location becomes 3 and the length becomes min(2, 0) = 0.
  selected.length = std::min(selected.length, text.size() - selected.location);
  target->SetMarkedText(text, selected);
}

void Application::UnmarkText() {
  KeyInput* target = KeyTarget();
  // Only a target that has marked text is told to unmark.
  if (target != nullptr && target->MarkedTextRange()) target->UnmarkText();
}

bool Application::HandleKeyCommand(const KeyCommand& command) {
  KeyInput* target = KeyTarget();
  if (target != nullptr && target->HandleKeyCommand(command)) return true;
  // The edit shortcuts the first responder left alone are actions sent up its chain.
  if (command.modifiers != KeyModifier::Control || command.input.size() != 1) return false;
  static constexpr struct {
    char16_t key;
    std::string_view selector;
  } kShortcuts[] = {{u'c', "copy:"}, {u'x', "cut:"}, {u'v', "paste:"}, {u'a', "selectAll:"}};
  const auto window = KeyWindow();
  Responder* first = window ? window->FirstResponder() : nullptr;
  if (first == nullptr) return false;
  for (const auto& shortcut : kShortcuts) {
    // The action goes up the chain from the first responder, with the application as sender; its
    // answer is the result.
    if (shortcut.key == command.input.front()) return first->SendAction(shortcut.selector, this);
  }
  return false;
}

void Application::AddWindow(const std::shared_ptr<Window>& window) {
  // Re-adding a window moves it to the end, which is the "when shown" order that VisibleWindows
  // keeps within a level.
  std::erase_if(windows_, [&](const auto& weak) {
    const auto w = weak.lock();
    return !w || w == window;
  });
  windows_.push_back(window);
}

std::vector<std::shared_ptr<Window>> Application::VisibleWindows() const {
  std::vector<std::shared_ptr<Window>> visible;
  for (const auto& weak : windows_) {
    if (auto window = weak.lock(); window && !window->Hidden()) visible.push_back(window);
  }
  // A stable sort, so windows on the same level stay in the order they were added.
  std::stable_sort(visible.begin(), visible.end(), [](const auto& a, const auto& b) {
    return a->WindowLevel() < b->WindowLevel();
  });
  return visible;
}

void Application::BeginTouch(const Point& location, double timestamp, int tapCount) {
  // Saved for EndTouch, so that it can tell whether this touch changed the edit menu.
  menuChangesAtTouch_ = MenuController::Shared().ChangeCount();
  // At most one window tracks a touch: one still in progress is cancelled before the new one is
  // placed.
  if (const auto old = touchWindow_.lock()) old->CancelTouch(timestamp);
  touchWindow_.reset();
  const auto windows = VisibleWindows();
  // Front to back: the first window whose bounds hold the point takes the touch. When none does,
  // touchWindow_ stays empty and the later moves and the end go nowhere.
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
    const Point inWindow = (*it)->ConvertPointFromView(location, nullptr);
    if (!(*it)->PointInside(inWindow, nullptr)) continue;
    touchWindow_ = *it;
    (*it)->BeginTouch(inWindow, timestamp, tapCount);
    return;
  }
}

void Application::MoveTouch(const Point& location, double timestamp) {
  if (const auto window = touchWindow_.lock()) {
    window->MoveTouch(window->ConvertPointFromView(location, nullptr), timestamp);
  }
}

void Application::EndTouch(const Point& location, double timestamp) {
  if (const auto window = touchWindow_.lock()) {
    // Cleared before delivery, so a CancelTouch made from within the window's handling does not
    // reach the window again.
    touchWindow_.reset();
    window->EndTouch(window->ConvertPointFromView(location, nullptr), timestamp);
  }
  // A touch outside the edit menu hides it, unless what it touched changed the menu itself.
  MenuController::Shared().TouchEnded(menuChangesAtTouch_, location);
}

void Application::CancelTouch(double timestamp) {
  // Does nothing when no touch is in progress.
  if (const auto window = touchWindow_.lock()) {
    touchWindow_.reset();
    window->CancelTouch(timestamp);
  }
}

bool Application::ScrollWheel(const Point& location, const Point& delta) {
  const auto windows = VisibleWindows();
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
    const Point inWindow = (*it)->ConvertPointFromView(location, nullptr);
    if (!(*it)->PointInside(inWindow, nullptr)) continue;
    // From the hit view outwards: a scroll view that refuses the delta passes it to an enclosing
    // one.
    for (auto view = (*it)->HitTest(inWindow, nullptr); view; view = view->Superview()) {
      auto* scroll = dynamic_cast<ScrollView*>(view.get());
      if (scroll != nullptr && scroll->ScrollByWheel(delta)) return true;
    }
    // Only the topmost window under the point is tried; windows below it never see the wheel.
    return false;
  }
  return false;
}

// The animated flag is ignored; the style changes at once.
void Application::SetStatusBarStyle(ui::StatusBarStyle style, bool /*animated*/) {
  statusBarStyle_ = style;
}

Rect Application::StatusBarFrame() const {
  if (statusBarHidden_) return kRectZero;
  const double bar = Screen::kStatusBarHeight;
  const double width = Screen::Main().Bounds().Width();
  const double height = Screen::Main().Bounds().Height();
  // On a 320 by 480 screen with a 20-point bar, LandscapeRight gives (300, 0, 20, 480) and
  // PortraitUpsideDown gives (0, 460, 320, 20).
  switch (orientation_) {
    case InterfaceOrientation::Portrait:
      return Rect(0, 0, width, bar);
    case InterfaceOrientation::PortraitUpsideDown:
      return Rect(0, height - bar, width, bar);
    case InterfaceOrientation::LandscapeRight:
      return Rect(width - bar, 0, bar, height);
    case InterfaceOrientation::LandscapeLeft:
      return Rect(0, 0, bar, height);
  }
  // Reached only for a value outside the four orientations.
  return kRectZero;
}

bool Application::RotateTo(InterfaceOrientation orientation) {
  const auto window = KeyWindow();
  const auto root = window ? window->RootViewController() : nullptr;
  if (!root || orientation == orientation_) return false;
  if (!root->ShouldAutorotateToInterfaceOrientation(orientation)) return false;
  const InterfaceOrientation from = orientation_;
  const double duration = kRotationDuration;
  // The orientation changes after WillRotate, so that callback still sees the old orientation.
  root->WillRotateToInterfaceOrientation(orientation, duration);
  orientation_ = orientation;
  const Rect bounds = window->Bounds();
  // The window's bounds do not turn, so for landscape they are swapped: 320 by 480 becomes (0, 0,
  // 480, 320).
  const Rect turned = IsLandscape(orientation) ? Rect(0, 0, bounds.Height(), bounds.Width())
                                               : Rect(0, 0, bounds.Width(), bounds.Height());
  ViewAnimation::Animate(
      duration, 0, 0,
      [&] {
        root->View()->SetFrame(turned);
        root->WillAnimateRotationToInterfaceOrientation(orientation, duration);
      },
      [root, from](bool) { root->DidRotateFromInterfaceOrientation(from); });
  return true;
}

bool Application::OpenUrl(std::u16string_view url) {
  // Recorded before any check, so refused URLs appear in OpenedUrls too.
  openedUrls_.emplace_back(url);
  if (!IsAbsoluteUrl(url) || !urlOpener_) return false;
  return urlOpener_(std::u16string(url));
}

void Application::ReceiveMemoryWarning() {
  // A local copy of the pointer keeps the delegate alive through its own call, even if it replaces
  // the application's delegate.
  if (const auto delegate = delegate_) delegate->DidReceiveMemoryWarning(*this);
  ns::NotificationCenter::Default()->Post(
      ns::NotificationCenter::kApplicationDidReceiveMemoryWarning, this);
}

void Application::EnterBackground() {
  if (const auto delegate = delegate_) delegate->DidEnterBackground(*this);
  ns::NotificationCenter::Default()->Post(ns::NotificationCenter::kApplicationDidEnterBackground,
                                          this);
}

void Application::EnterForeground() {
  if (const auto delegate = delegate_) delegate->WillEnterForeground(*this);
  ns::NotificationCenter::Default()->Post(ns::NotificationCenter::kApplicationWillEnterForeground,
                                          this);
}

void Application::Terminate() {
  // Set before the handler runs, so the handler already sees TerminationRequested as true. Without
  // a handler, std::exit does not return.
  terminationRequested_ = true;
  if (terminationHandler_) {
    terminationHandler_();
  } else {
    std::exit(0);
  }
}

void Application::AlertShown(const std::shared_ptr<AlertView>& alert) { shownAlerts_.Add(alert); }

void Application::SetRecording(bool recording) {
  // Alerts and sheets are switched together.
  shownAlerts_.SetRecording(recording);
  shownSheets_.SetRecording(recording);
}

std::vector<std::shared_ptr<AlertView>> Application::VisibleAlerts() const {
  std::vector<std::shared_ptr<AlertView>> visible;
  // Alerts that were recorded but have since been dismissed are filtered out by Visible.
  for (const auto& alert : shownAlerts_.Live()) {
    if (alert->Visible()) visible.push_back(alert);
  }
  return visible;
}

}  // namespace ui

namespace ui {

void Application::SheetShown(const std::shared_ptr<ActionSheet>& sheet) { shownSheets_.Add(sheet); }

std::vector<std::shared_ptr<ActionSheet>> Application::VisibleSheets() const {
  std::vector<std::shared_ptr<ActionSheet>> visible;
  // As with alerts, only sheets still shown are returned.
  for (const auto& sheet : shownSheets_.Live()) {
    if (sheet->Visible()) visible.push_back(sheet);
  }
  return visible;
}

}  // namespace ui
