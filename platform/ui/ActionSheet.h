#pragma once
// A sheet of choices that slides up from the bottom over a dimmed screen: a title and buttons
// (indexed in the order they were added), one of which may be the cancel button and one the
// destructive one (red). Shown from a toolbar or a tab bar, it lies in a window of its own at
// alert level, which takes every touch; its title label and its buttons are its direct subviews,
// of exactly the toolkit's label and button classes. A tap on a button tells the delegate, then
// raises Clicked, then dismisses the sheet. The sheet keeps its delegate alive; the application
// records shown sheets weakly. Its title wraps over as many lines as it needs and the sheet grows
// to hold them, also in the font or text that a subclass gives it in RestyleSubviews.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ns/Event.h"
#include "platform/ui/ModalView.h"
#include "platform/ui/ModalWindow.h"

namespace ui {

class ActionSheetDelegate;
class Button;
class Label;
class TabBar;
class Toolbar;
class Window;

class ActionSheet : public ModalView {
 public:
  static constexpr double kButtonHeight = 44;
  static constexpr double kSlideDuration = 0.3;

  using ClickedEvent = ns::Event<ActionSheet&, int>;

  ActionSheet();
  ~ActionSheet() override;

  const std::optional<std::u16string>& Title() const { return title_; }
  void SetTitle(std::optional<std::u16string> title);
  std::shared_ptr<ActionSheetDelegate> Delegate() const { return delegate_; }
  void SetDelegate(std::shared_ptr<ActionSheetDelegate> delegate) { delegate_ = std::move(delegate); }

  int AddButtonWithTitle(std::u16string title);
  int NumberOfButtons() const { return static_cast<int>(buttonTitles_.size()); }
  std::u16string ButtonTitleAtIndex(int index) const;
  int CancelButtonIndex() const { return cancelButtonIndex_; }
  void SetCancelButtonIndex(int index);
  int DestructiveButtonIndex() const { return destructiveButtonIndex_; }
  void SetDestructiveButtonIndex(int index);

  void ShowFromToolbar(const Toolbar& toolbar);
  void ShowFromTabBar(const TabBar& tabBar);
  bool Visible() const { return visible_; }
  void DismissWithClickedButtonIndex(int buttonIndex, bool animated);
  void ClickButton(int buttonIndex);
  std::shared_ptr<Button> ButtonAtIndex(int index) const;
  const std::shared_ptr<Label>& TitleLabel() const { return titleLabel_; }

  ClickedEvent& Clicked() { return clicked_; }

  void LayoutSubviews() override;

 private:
  void Show();
  void BuildSubviews();
  double ContentHeight() const;
  double TitleHeight(double width) const;

  std::optional<std::u16string> title_;
  std::shared_ptr<ActionSheetDelegate> delegate_;
  std::vector<std::u16string> buttonTitles_;
  std::shared_ptr<Label> titleLabel_;
  std::vector<std::shared_ptr<Button>> buttons_;
  ModalWindow window_;
  ClickedEvent clicked_;
  int cancelButtonIndex_ = -1;
  int destructiveButtonIndex_ = -1;
  bool visible_ = false;
};

}  // namespace ui
