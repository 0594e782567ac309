#pragma once
// The feedback tab: a message written with the application's own keyboard or the computer's, sent
// by mail to the application's feedback address or copied to the pasteboard. An accessory bar
// above the keyboard switches keyboards, empties the text after a question, sets the writing
// direction and puts the keyboard away.

#include <memory>

#include "platform/ui/InterfaceOrientation.h"
#include "platform/ui/MailComposeResult.h"
#include "platform/ui/ViewController.h"

namespace ui {
class AlertView;
class BarButtonItem;
class Label;
class MailComposeViewController;
class NavigationBar;
class TextView;
class Toolbar;
enum class WritingDirection;
}  // namespace ui

namespace uydict {

class KeyboardUIView;

class FeedbackViewController : public ui::ViewController {
 public:
  static constexpr double kBorderWidth = 0.5;
  static constexpr double kCornerRadius = 5;
  // The clear question's buttons.
  static constexpr int kClearCancelIndex = 0;
  static constexpr int kClearConfirmIndex = 1;

  FeedbackViewController();
  // Makes the screen's outlets known to interface files. Idempotent.
  static void RegisterLayoutClass();

  void ViewDidLoad() override;
  void DidReceiveMemoryWarning() override;
  void ViewDidUnload() override;
  bool ShouldAutorotateToInterfaceOrientation(ui::InterfaceOrientation orientation) override;

  void SetupKeyboard(bool useCustom);
  void SendFeedback();
  void OnMailFinished(ui::MailComposeViewController& sender, ui::MailComposeResult result);

  void OnSendClicked();
  void OnCopyClicked();
  void OnTextChanged();
  void OnKeyboardSwitchKey();
  void OnKeyboardReturnKey();
  void OnSwitchKeyboardClicked();
  void OnClearTextClicked();
  void OnRightToLeftClicked();
  void OnLeftToRightClicked();
  void OnDoneClicked();
  void OnClearConfirmed(int buttonIndex);

  const std::shared_ptr<KeyboardUIView>& Keyboard() const { return keyboard_; }
  const std::shared_ptr<ui::Toolbar>& AccessoryBar() const { return accessoryBar_; }
  const std::shared_ptr<ui::BarButtonItem>& KeyboardSwitchButton() const { return switchButton_; }
  bool UseCustomKeyboard() const { return useCustomKeyboard_; }

  // The outlets.
  const std::shared_ptr<ui::BarButtonItem>& uSend() const { return uSend_; }
  const std::shared_ptr<ui::TextView>& uBodyText() const { return uBodyText_; }
  const std::shared_ptr<ui::NavigationBar>& uNavBar() const { return uNavBar_; }
  const std::shared_ptr<ui::BarButtonItem>& uClearButton() const { return uClearButton_; }
  const std::shared_ptr<ui::Label>& uInfo() const { return uInfo_; }
  const std::shared_ptr<ui::Label>& uInfo2() const { return uInfo2_; }
  void SetuSend(std::shared_ptr<ui::BarButtonItem> v) { uSend_ = std::move(v); }
  void SetuBodyText(std::shared_ptr<ui::TextView> v) { uBodyText_ = std::move(v); }
  void SetuNavBar(std::shared_ptr<ui::NavigationBar> v) { uNavBar_ = std::move(v); }
  void SetuClearButton(std::shared_ptr<ui::BarButtonItem> v) { uClearButton_ = std::move(v); }
  void SetuInfo(std::shared_ptr<ui::Label> v) { uInfo_ = std::move(v); }
  void SetuInfo2(std::shared_ptr<ui::Label> v) { uInfo2_ = std::move(v); }

 private:
  void ReleaseDesignerOutlets();
  void BuildAccessoryBar();
  void ApplyDirection(ui::WritingDirection direction);
  // Resigning and becoming first responder again makes the text view take its new input view.
  void ReloadInputViews();

  std::shared_ptr<KeyboardUIView> keyboard_;
  std::shared_ptr<ui::Toolbar> accessoryBar_;
  std::shared_ptr<ui::BarButtonItem> switchButton_;
  std::shared_ptr<ui::BarButtonItem> uSend_;
  std::shared_ptr<ui::TextView> uBodyText_;
  std::shared_ptr<ui::NavigationBar> uNavBar_;
  std::shared_ptr<ui::BarButtonItem> uClearButton_;
  std::shared_ptr<ui::Label> uInfo_;
  std::shared_ptr<ui::Label> uInfo2_;
  bool useCustomKeyboard_ = true;
};

}  // namespace uydict
