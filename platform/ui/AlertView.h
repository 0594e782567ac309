#pragma once
// A modal message box: title, message and buttons (indexed in the order they were added), one of
// which may be the cancel button. Title and message wrap over as many lines as they need, and the
// alert grows to hold them, also in the fonts or texts that a subclass gives them in
// RestyleSubviews. Shown, it lies in a window of its own above the application's, which takes
// every touch and is the key window (keyboard input goes there) until the alert goes; its labels
// and buttons are its direct subviews.
// A tap on a button tells the delegate, then raises Clicked (which may be attached after the alert
// is shown, also with no delegate), then dismisses the alert. The alert keeps its delegate alive.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ns/Event.h"
#include "platform/ui/ModalView.h"
#include "platform/ui/ModalWindow.h"

namespace ui {

class AlertViewDelegate;
class Button;
class Label;
class Window;

class AlertView : public ModalView {
 public:
  static constexpr double kWidth = 270;
  static constexpr double kButtonHeight = 44;

  using ClickedEvent = ns::Event<AlertView&, int>;

  AlertView();
  // The cancel button, when given, is added first (index 0), then the others.
  AlertView(std::optional<std::u16string> title, std::optional<std::u16string> message,
            std::shared_ptr<AlertViewDelegate> delegate,
            std::optional<std::u16string> cancelButtonTitle,
            std::vector<std::u16string> otherButtonTitles);
  ~AlertView() override;

  const std::optional<std::u16string>& Title() const { return title_; }
  void SetTitle(std::optional<std::u16string> title);
  const std::optional<std::u16string>& Message() const { return message_; }
  void SetMessage(std::optional<std::u16string> message);
  std::shared_ptr<AlertViewDelegate> Delegate() const { return delegate_; }
  void SetDelegate(std::shared_ptr<AlertViewDelegate> delegate) { delegate_ = std::move(delegate); }

  int AddButtonWithTitle(std::u16string title);
  int NumberOfButtons() const { return static_cast<int>(buttonTitles_.size()); }
  // Empty for an index out of range.
  std::u16string ButtonTitleAtIndex(int index) const;
  int CancelButtonIndex() const { return cancelButtonIndex_; }
  void SetCancelButtonIndex(int index) { cancelButtonIndex_ = index; }

  void Show();
  bool Visible() const { return visible_; }
  // Takes the alert away as if that button had been chosen, without telling the delegate.
  void DismissWithClickedButtonIndex(int buttonIndex, bool animated);
  // What a tap on the button does: the delegate hears of it, then the alert goes.
  void ClickButton(int buttonIndex);
  // The button views, by index, once the alert has been shown.
  std::shared_ptr<Button> ButtonAtIndex(int index) const;
  ClickedEvent& Clicked() { return clicked_; }

  void LayoutSubviews() override;

 private:
  void BuildSubviews();
  // Sizes the alert to hold every line of its title and message, centred on the screen.
  void Fit();
  // The height a label's lines need within the width, as measured.
  static double LinesHeight(const Label& label, double width);
  double TitleHeight(double width) const;

  std::optional<std::u16string> title_;
  std::optional<std::u16string> message_;
  std::shared_ptr<AlertViewDelegate> delegate_;
  std::vector<std::u16string> buttonTitles_;
  std::shared_ptr<Label> titleLabel_;
  std::shared_ptr<Label> messageLabel_;
  std::vector<std::shared_ptr<Button>> buttons_;
  ModalWindow window_;
  ClickedEvent clicked_;
  int cancelButtonIndex_ = -1;
  bool visible_ = false;
};

}  // namespace ui
