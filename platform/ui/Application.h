#pragma once
// The application object: its delegate, its windows (the key window first of all), the status
// bar, opening URLs, the "running on the simulator" setting, and the events the system sends it
// (memory warnings, entering the background, rotation), which tests and the desktop window send
// through it. Touches from the desktop or a test enter here and go to the topmost visible window;
// keyboard input enters here too and goes to the key window's first responder.
//
// Opening a URL records it and hands it to the URL opener. There is none until one is set (the
// desktop's, by main(); a recording one, by tests): until then every URL is refused.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/InterfaceOrientation.h"
#include "platform/ui/MailComposeResult.h"
#include "platform/ui/MailMessage.h"
#include "platform/ui/KeyCommand.h"
#include "platform/ui/ShownRecord.h"
#include "platform/ui/TextRange.h"
#include "platform/ui/Responder.h"

namespace ui {

class ActionSheet;
class AlertView;
class KeyInput;
class Window;

enum class StatusBarStyle { Default = 0, LightContent = 1 };

// The last responder of every chain: it never becomes first responder.
class Application : public Responder {
 public:
  using UrlOpener = std::function<bool(const std::u16string& url)>;
  using TerminationHandler = std::function<void()>;

  static constexpr double kRotationDuration = 0.4;

  Application();
  // Takes down the alerts still shown (each lies in a window that holds it).
  ~Application() override;
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The shared application; one is made on first use when none was installed.
  static std::shared_ptr<Application> Shared();
  // Installs the shared application (null: a new default on next use); returns the previous one.
  static std::shared_ptr<Application> Install(std::shared_ptr<Application> application);

  std::shared_ptr<ApplicationDelegate> Delegate() const { return delegate_; }
  void SetDelegate(std::shared_ptr<ApplicationDelegate> delegate) {
    delegate_ = std::move(delegate);
  }
  // Tells the delegate that launching has finished; its answer.
  bool Launch(const ApplicationDelegate::LaunchOptions& options = {});

  std::shared_ptr<Window> KeyWindow() const { return keyWindow_.lock(); }
  // A window that goes away (a modal window dismissed) stops being key; the window that was key
  // before it (and is still shown) becomes key again.
  void ResignKeyWindow(const Window& window);
  // The visible windows, back to front (by level, then by when they were shown).
  std::vector<std::shared_ptr<Window>> VisibleWindows() const;

  // A touch in screen coordinates, delivered to the topmost visible window under it.
  // `tapCount`: the desktop's click count (2 for a double click).
  void BeginTouch(const Point& location, double timestamp, int tapCount = 1);
  void MoveTouch(const Point& location, double timestamp);
  void EndTouch(const Point& location, double timestamp);
  void CancelTouch(double timestamp);
  // The mouse wheel at a screen point: the innermost scroll view under it that can scroll along
  // the wheel's axis moves its content by `delta` points (positive: towards the content's end).
  // False when no scroll view took it.
  bool ScrollWheel(const Point& location, const Point& delta);

  // Keyboard input, from the desktop window or a test, for the key window's first responder when
  // it takes text (KeyTarget); nowhere otherwise. A modal window (an alert) is key while it is
  // shown, so nothing typed then reaches the window under it. Text typed while there is marked
  // text commits it: the text replaces the marked text. An empty marked text takes the marked
  // text away, and is ignored when there is none. Return types a line break; the responder
  // decides what it means.
  void InsertText(std::u16string_view text);
  void InsertReturn();
  void DeleteBackward();
  void SetMarkedText(std::u16string_view text, TextRange selected);
  void UnmarkText();
  // True when the first responder handled the key.
  bool HandleKeyCommand(const KeyCommand& command);
  KeyInput* KeyTarget() const;

  ui::StatusBarStyle StatusBarStyle() const { return statusBarStyle_; }
  void SetStatusBarStyle(ui::StatusBarStyle style, bool animated);
  bool StatusBarHidden() const { return statusBarHidden_; }
  void SetStatusBarHidden(bool hidden) { statusBarHidden_ = hidden; }
  // In screen coordinates, which do not turn: a landscape bar is 20 points wide.
  Rect StatusBarFrame() const;
  InterfaceOrientation StatusBarOrientation() const { return orientation_; }
  // Turns the interface: asks the key window's root controller, then runs the rotation callbacks
  // in the phone's order around an animation of the root view to its new size. False when the
  // root refuses (or the orientation is the current one).
  bool RotateTo(InterfaceOrientation orientation);

  bool OpenUrl(std::u16string_view url);
  const std::vector<std::u16string>& OpenedUrls() const { return openedUrls_; }
  void SetUrlOpener(UrlOpener opener) { urlOpener_ = std::move(opener); }
  // A scheme (a letter, then letters, digits, '+', '-' or '.'), a colon, and no control
  // characters: only such a URL reaches the opener, and it can never be taken for an option.
  static bool IsAbsoluteUrl(std::u16string_view url);

  // Initially from UYDICT_SIMULATOR ("1" or "true").
  bool IsRunningOnSimulator() const { return runningOnSimulator_; }
  void SetRunningOnSimulator(bool simulator) { runningOnSimulator_ = simulator; }

  // Outgoing services. Whether mail and text messages can be sent are settings (on the desktop
  // mail on, text messages off); the mail sender is what a composer's Send hands its message to
  // (none: the send fails); the definition provider answers the dictionary view (none: no
  // definition).
  using MailSenderFunction = std::function<MailComposeResult(const MailMessage& message)>;
  using DefinitionProviderFunction = std::function<std::optional<std::u16string>(std::u16string_view term)>;
  bool CanSendMail() const { return canSendMail_; }
  void SetCanSendMail(bool can) { canSendMail_ = can; }
  bool CanSendText() const { return canSendText_; }
  void SetCanSendText(bool can) { canSendText_ = can; }
  const MailSenderFunction& MailSender() const { return mailSender_; }
  void SetMailSender(MailSenderFunction sender) { mailSender_ = std::move(sender); }
  const DefinitionProviderFunction& DefinitionProvider() const { return definitionProvider_; }
  void SetDefinitionProvider(DefinitionProviderFunction provider) {
    definitionProvider_ = std::move(provider);
  }

  // The delegate hears of it first, then the observers of the application notification.
  void ReceiveMemoryWarning();
  void EnterBackground();
  // Back from the background (the window shown again).
  void EnterForeground();

  // Ends the application: the termination handler runs (by default the process exits).
  void Terminate();
  bool TerminationRequested() const { return terminationRequested_; }
  void SetTerminationHandler(TerminationHandler handler) { terminationHandler_ = std::move(handler); }

  // Recording, for tests: while it is on, every alert shown is kept for ShownAlerts (dismissed
  // ones too); otherwise the application keeps no alert alive. Off by default.
  void SetRecording(bool recording);
  const std::vector<std::shared_ptr<AlertView>>& ShownAlerts() const {
    return shownAlerts_.Recorded();
  }
  std::vector<std::shared_ptr<AlertView>> VisibleAlerts() const;
  // Action sheets as alerts: every one shown while recording is on.
  const std::vector<std::shared_ptr<ActionSheet>>& ShownSheets() const {
    return shownSheets_.Recorded();
  }
  std::vector<std::shared_ptr<ActionSheet>> VisibleSheets() const;

 protected:
  Window* ResponderWindow() const override { return nullptr; }

 private:
  friend class Window;
  friend class AlertView;
  friend class ActionSheet;
  friend class KeyboardArea;

  void WindowBecameKey(const std::shared_ptr<Window>& window);
  void AddWindow(const std::shared_ptr<Window>& window);
  void AlertShown(const std::shared_ptr<AlertView>& alert);
  void SheetShown(const std::shared_ptr<ActionSheet>& sheet);

  std::shared_ptr<ApplicationDelegate> delegate_;
  std::weak_ptr<Window> keyWindow_;
  // The windows that were made key, oldest first, for handing the key back.
  std::vector<std::weak_ptr<Window>> keyWindows_;
  std::vector<std::weak_ptr<Window>> windows_;
  std::weak_ptr<Window> touchWindow_;
  std::vector<std::u16string> openedUrls_;
  UrlOpener urlOpener_;
  TerminationHandler terminationHandler_;
  MailSenderFunction mailSender_;
  DefinitionProviderFunction definitionProvider_;
  bool canSendMail_ = true;
  bool canSendText_ = false;
  ShownRecord<AlertView> shownAlerts_;
  ShownRecord<ActionSheet> shownSheets_;
  ui::StatusBarStyle statusBarStyle_ = ui::StatusBarStyle::Default;
  InterfaceOrientation orientation_ = InterfaceOrientation::Portrait;
  bool statusBarHidden_ = false;
  bool runningOnSimulator_ = false;
  bool terminationRequested_ = false;
  // The edit menu's change count when the current touch began.
  std::uint64_t menuChangesAtTouch_ = 0;
};

}  // namespace ui
