/*
 * Wires the feedback screen. Outlets arrive through the layout classes registered in the
 * constructor. ViewDidLoad localizes and styles them and hooks each handler through a weak
 * reference. SetupKeyboard picks the custom or system keyboard and builds the accessory bar once.
 * Send and copy are enabled only while the text is non-empty. Sending presents a mail composer
 * when mail is possible, or a notice otherwise; the composer's finish shows thanks only for a sent
 * mail and then dismisses it.
 */
#include "app/screens/FeedbackViewController.h"

#include <string>

#include "app/Globals.h"
#include "app/Texts.h"
#include "app/views/KeyboardUIView.h"
#include "app/views/SimpleAlertView.h"
#include "app/views/UiStyleHelper.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ControlState.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutClasses.h"
#include "platform/ui/MailComposeViewController.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/WritingDirection.h"
#include "script/DisplayScript.h"
#include "script/ScriptConverter.h"
#include "script/TextUtil.h"

namespace uydict {

namespace {

using F = FeedbackViewController;

constexpr const char* kClassName = "FeedbackViewController";
constexpr ui::AutoresizingMask kFlexibleAll = 63;
const ui::Rect kAccessoryFrame{0, 0, 320, 44};

// Runs a member of the screen while the screen lives: the handlers sit on objects (alerts, the
// composer, views in the window) that may outlive it.
template <class F>
auto WhileAlive(FeedbackViewController& screen, F member) {
  std::weak_ptr<FeedbackViewController> weak =
      std::static_pointer_cast<FeedbackViewController>(screen.Shared());
  // Arguments passed by the event are ignored, so one wrapper fits every event signature; a dead
  // screen makes the handler do nothing.
  return [weak, member](auto&&...) {
    if (const auto self = weak.lock()) member(*self);
  };
}

ui::TextAttributes WithFont(std::optional<ui::TextAttributes> attributes, const ui::Font& font) {
  // Missing attributes become defaults carrying only the font; existing ones keep everything but
  // the font.
  ui::TextAttributes result = attributes.value_or(ui::TextAttributes{});
  result.font = font;
  return result;
}

void SetItemFont(ui::BarButtonItem& item, const ui::Font& font) {
  // Only the Normal state gets the font; other states keep their attributes.
  item.SetTitleTextAttributes(WithFont(item.TitleTextAttributes(ui::ControlStates::Normal), font),
                              ui::ControlStates::Normal);
}

}  // namespace

FeedbackViewController::FeedbackViewController()
    : ui::ViewController(std::u16string(Texts::FeedbackViewLayout)) {
  RegisterLayoutClass();
}

void FeedbackViewController::RegisterLayoutClass() {
  ui::LayoutClasses::AddOutlet<F, ui::BarButtonItem>(kClassName, "uSend", &F::SetuSend);
  ui::LayoutClasses::AddOutlet<F, ui::TextView>(kClassName, "uBodyText", &F::SetuBodyText);
  ui::LayoutClasses::AddOutlet<F, ui::NavigationBar>(kClassName, "uNavBar", &F::SetuNavBar);
  ui::LayoutClasses::AddOutlet<F, ui::BarButtonItem>(kClassName, "uClearButton",
                                                     &F::SetuClearButton);
  ui::LayoutClasses::AddOutlet<F, ui::Label>(kClassName, "uInfo", &F::SetuInfo);
  ui::LayoutClasses::AddOutlet<F, ui::Label>(kClassName, "uInfo2", &F::SetuInfo2);
}

void FeedbackViewController::ViewDidLoad() {
  ui::ViewController::ViewDidLoad();
  // useCustomKeyboard_ starts true, so the custom keyboard is tried first.
  SetupKeyboard(useCustomKeyboard_);

  // Each outlet is dereferenced unchecked here, so the layout must have set all six before the
  // view loads.
  uSend_->Clicked().Add(WhileAlive(*this, [](F& s) { s.OnSendClicked(); }));
  uClearButton_->Clicked().Add(WhileAlive(*this, [](F& s) { s.OnCopyClicked(); }));
  uBodyText_->Changed().Add(WhileAlive(*this, [](F& s) { s.OnTextChanged(); }));

  uBodyText_->Layer().SetBorderWidth(kBorderWidth);
  uBodyText_->Layer().SetCornerRadius(kCornerRadius);

  // Both buttons start disabled; only OnTextChanged enables them.
  for (const auto& button : {uClearButton_, uSend_}) {
    // A button with no title is localized as an empty string.
    button->SetTitle(TextUtil::Localize(button->Title().value_or(std::u16string())));
    button->SetEnabled(false);
  }
  for (const auto& label : {uInfo_, uInfo2_}) label->SetText(TextUtil::Localize(label->Text()));
  // Only the first navigation item's title is localized; a bar with no items is skipped.
  if (!uNavBar_->Items().empty()) {
    const auto& item = uNavBar_->Items().front();
    item->SetTitle(TextUtil::Localize(item->Title().value_or(std::u16string())));
  }

  // Shaped Arabic mode swaps the bar title, both buttons and both labels to the application's own
  // fonts.
  if (Globals::ScriptMode() == DisplayScript::ShapedArabic) {
    uNavBar_->SetTitleTextAttributes(WithFont(uNavBar_->TitleTextAttributes(), Globals::TitleFont()));
    SetItemFont(*uSend_, Globals::LabelFont());
    SetItemFont(*uClearButton_, Globals::LabelFont());
    uInfo_->SetFont(Globals::LabelFont());
    uInfo2_->SetFont(Globals::LabelFont());
  }
  UiStyleHelper::StyleLabel(*uInfo_);
  UiStyleHelper::StyleLabel(*uInfo2_);
}

void FeedbackViewController::DidReceiveMemoryWarning() {
  ui::ViewController::DidReceiveMemoryWarning();
}

void FeedbackViewController::ViewDidUnload() {
  ui::ViewController::ViewDidUnload();
  ReleaseDesignerOutlets();
}

void FeedbackViewController::ReleaseDesignerOutlets() {
  // Only the six layout outlets are dropped; the accessory bar stays, so the next SetupKeyboard
  // does not rebuild it.
  uSend_.reset();
  uBodyText_.reset();
  uNavBar_.reset();
  uClearButton_.reset();
  uInfo_.reset();
  uInfo2_.reset();
}

bool FeedbackViewController::ShouldAutorotateToInterfaceOrientation(
    ui::InterfaceOrientation orientation) {
  return orientation != ui::InterfaceOrientation::PortraitUpsideDown;
}

void FeedbackViewController::SetupKeyboard(bool useCustom) {
  if (useCustom) {
    // When loading fails, keyboard_ and the input view are set to null while useCustomKeyboard_
    // stays true.
    auto keyboard = KeyboardUIView::Load();
    if (keyboard) {
      // Sized to its own content before it becomes the text view's input view.
      keyboard->SizeToFit();
      keyboard->SetAutoresizingMask(kFlexibleAll);
      keyboard->SetTargetTextView(uBodyText_);
      keyboard->SetReturnKeyKind(0);
      keyboard->SetSwitchKeyAction(WhileAlive(*this, [](F& s) { s.OnKeyboardSwitchKey(); }));
      keyboard->SetReturnKeyAction(WhileAlive(*this, [](F& s) { s.OnKeyboardReturnKey(); }));
    }
    keyboard_ = keyboard;
    uBodyText_->SetInputView(keyboard);
  } else {
    uBodyText_->SetInputView(nullptr);
  }
  // Built once; later calls only retitle the switch button.
  if (!accessoryBar_) BuildAccessoryBar();
  // The custom-keyboard title is set as it stands; only the other one is localized.
  switchButton_->SetTitle(useCustom ? std::u16string(Texts::SwitchToSystemKeyboardTitle)
                                    : TextUtil::Localize(Texts::SwitchKeyboardTitle));
  // Set on each call, so the bar stays attached after a keyboard switch.
  uBodyText_->SetInputAccessoryView(accessoryBar_);
}

void FeedbackViewController::BuildAccessoryBar() {
  accessoryBar_ = std::make_shared<ui::Toolbar>(kAccessoryFrame);
  accessoryBar_->SetAutoresizingMask(kFlexibleAll);
  const auto make = [this](std::optional<std::u16string> title, void (F::*handler)()) {
    auto item = std::make_shared<ui::BarButtonItem>(std::move(title),
                                                    ui::BarButtonItemStyle::Bordered);
    item->Clicked().Add(WhileAlive(*this, [handler](F& s) { (s.*handler)(); }));
    // The accessory bar always takes the shared large font, whatever the display mode.
    SetItemFont(*item, Globals::LargeFont());
    return item;
  };
  // Starts untitled; SetupKeyboard titles it right after the bar is built.
  switchButton_ = make(std::nullopt, &F::OnSwitchKeyboardClicked);
  const auto clear = make(TextUtil::Localize(Texts::AccessoryClear), &F::OnClearTextClicked);
  const auto rightToLeft =
      make(TextUtil::Localize(Texts::AccessoryRightToLeft), &F::OnRightToLeftClicked);
  const auto leftToRight =
      make(TextUtil::Localize(Texts::AccessoryLeftToRight), &F::OnLeftToRightClicked);
  const auto done = make(TextUtil::Localize(Texts::OkButton), &F::OnDoneClicked);
  // One flexible space item appears four times, spreading the five buttons across the bar.
  const auto space = ui::BarButtonItem::FlexibleSpace();
  accessoryBar_->SetItems(
      {switchButton_, space, clear, space, rightToLeft, space, leftToRight, space, done});
}

void FeedbackViewController::ReloadInputViews() {
  uBodyText_->ResignFirstResponder();
  uBodyText_->BecomeFirstResponder();
}

void FeedbackViewController::SendFeedback() {
  std::u16string message;
  std::shared_ptr<ui::MailComposeViewController> composer;
  if (ui::MailComposeViewController::CanSendMail()) {
    composer = std::make_shared<ui::MailComposeViewController>();
    composer->SetMessageBody(uBodyText_->Text(), false);
    composer->SetSubject(std::u16string(Texts::FeedbackSubject));
    composer->SetToRecipients({std::u16string(Texts::FeedbackAddress())});
    std::weak_ptr<FeedbackViewController> weak =
        std::static_pointer_cast<FeedbackViewController>(Shared());
    composer->Finished().Add(
        [weak](ui::MailComposeViewController& sender, ui::MailComposeResult result) {
          // If the screen is gone when the composer finishes, nothing dismisses the composer.
          if (const auto self = weak.lock()) self->OnMailFinished(sender, result);
        });
    PresentViewController(composer, true, nullptr);
    message = Texts::FeedbackNote;
  } else {
    message = Texts::ShareCannotSendMessage;
  }
  // Shown whether or not a composer was presented, and the menu action runs on both paths.
  std::make_shared<SimpleAlertView>(message)->Show();
  Globals::SetupMenuAction()();
}

void FeedbackViewController::OnMailFinished(ui::MailComposeViewController& sender,
                                            ui::MailComposeResult result) {
  if (result == ui::MailComposeResult::Sent) {
    std::make_shared<SimpleAlertView>(Texts::FeedbackThanks)->Show();
  }
  // Dismissed on every result; only Sent adds the thanks alert.
  sender.DismissViewController(true, nullptr);
}

void FeedbackViewController::OnSendClicked() { SendFeedback(); }

void FeedbackViewController::OnCopyClicked() {
  // Copies the whole text as UTF-8 plain text; the button is enabled only while there is text.
  ui::Pasteboard::General()->SetValue(uBodyText_->Text(), ui::Pasteboard::kTypeUtf8PlainText);
}

void FeedbackViewController::OnTextChanged() {
  const bool hasText = !uBodyText_->Text().empty();
  uClearButton_->SetEnabled(hasText);
  uSend_->SetEnabled(hasText);
}

void FeedbackViewController::OnKeyboardSwitchKey() {
  // The keyboard's own switch key always goes to the system keyboard, whereas the accessory button
  // toggles.
  useCustomKeyboard_ = false;
  SetupKeyboard(false);
  ReloadInputViews();
}

void FeedbackViewController::OnKeyboardReturnKey() {
  // The custom keyboard's return key inserts ScriptConverter's legacy line separator.
  uBodyText_->InsertText(ScriptConverter::LegacyLineSeparator);
}

void FeedbackViewController::OnSwitchKeyboardClicked() {
  useCustomKeyboard_ = !useCustomKeyboard_;
  // The view must then be refocused, or it keeps the old keyboard up.
  SetupKeyboard(useCustomKeyboard_);
  ReloadInputViews();
}

void FeedbackViewController::OnClearTextClicked() {
  // With nothing to clear, no question is asked.
  if (uBodyText_->Text().empty()) return;
  auto question = std::make_shared<ui::AlertView>(
      std::u16string(Texts::ClearQuestionTitle), std::u16string(Texts::ClearQuestionMessage),
      nullptr, std::u16string(Texts::ClearQuestionCancel),
      std::vector<std::u16string>{std::u16string(Texts::ClearQuestionConfirm)});
  question->Show();
  std::weak_ptr<FeedbackViewController> weak =
      std::static_pointer_cast<FeedbackViewController>(Shared());
  // The chosen index goes to OnClearConfirmed, where only kClearConfirmIndex empties the text.
  question->Clicked().Add([weak](ui::AlertView&, int index) {
    if (const auto self = weak.lock()) self->OnClearConfirmed(index);
  });
}

void FeedbackViewController::OnClearConfirmed(int buttonIndex) {
  if (buttonIndex != kClearConfirmIndex) return;
  uBodyText_->SetText(std::u16string());
  // Text set in code fires no change: the buttons must follow the emptied text themselves.
  OnTextChanged();
}

void FeedbackViewController::OnRightToLeftClicked() {
  ApplyDirection(ui::WritingDirection::RightToLeft);
}

void FeedbackViewController::OnLeftToRightClicked() {
  ApplyDirection(ui::WritingDirection::LeftToRight);
}

void FeedbackViewController::ApplyDirection(ui::WritingDirection direction) {
  // An empty text has no paragraph to take a direction: a placeholder gives it one for a moment.
  const bool placeholder = uBodyText_->Text().empty();
  if (placeholder) uBodyText_->SetText(std::u16string(Texts::DirectionPlaceholder));
  // The whole message takes the direction, every paragraph of it at once.
  const auto start = uBodyText_->BeginningOfDocument();
  const auto end = uBodyText_->EndOfDocument();
  // Without document positions or a range the direction is left unchanged, though a placeholder is
  // still removed.
  if (start && end) {
    if (const auto range = uBodyText_->TextRangeFromPosition(*start, *end)) {
      uBodyText_->SetBaseWritingDirection(direction, *range);
    }
  }
  if (placeholder) uBodyText_->SetText(std::u16string());
}

// Resigning first responder puts the keyboard away.
void FeedbackViewController::OnDoneClicked() { uBodyText_->ResignFirstResponder(); }

}  // namespace uydict
