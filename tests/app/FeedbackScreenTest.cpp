// The feedback screen from its interface file, driven through the window: the buttons that follow
// the text, the clear question, the writing directions, the two keyboards and the accessory bar,
// the mail composer with its alerts, the copy button and the orientations.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "app/Texts.h"
#include "app/screens/FeedbackViewController.h"
#include "app/views/KeyboardUIView.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/Renderer.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ControlState.h"
#include "platform/ui/InterfaceFileLoader.h"
#include "platform/ui/KeyboardArea.h"
#include "platform/ui/Layer.h"
#include "platform/ui/MailComposeViewController.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/TextEditor.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/WritingDirection.h"
#include "script/TextUtil.h"
#include "tests/app/AppFixture.h"
#include "tests/app/TestOutput.h"

namespace {

using uydict::FeedbackViewController;
using uydict::Globals;
using uydict::KeyboardUIView;
using uydict::Texts;
using uydict::TextUtil;
using uydict::testing::OutputFolder;
using ui::Rect;

// A message of 5,000 characters, in sentences of the feedback screen's own language.
std::u16string LongMessage() {
  // Repeated only while a whole copy still fits in 5,000 characters. The shortfall is then padded
  // with dots, so the length is always exactly 5,000.
  const std::u16string sentence = u"ياخشىمۇسىز، بۇ لۇغەت ناھايىتى ياخشى ئىكەن. ";
  std::u16string text;
  while (text.size() + sentence.size() <= 5000) text += sentence;
  return text + std::u16string(5000 - text.size(), u'.');
}

// The accessory bar's items, by place.
enum Item { kSwitch = 0, kClear = 2, kRightToLeft = 4, kLeftToRight = 6, kDone = 8 };

class FeedbackScreenTest : public uydict::testing::AppFixture {
 protected:
  static void SetUpTestSuite() { render::FontLibrary::RegisterAppFont(UYDICT_APP_FONT_PATH); }

  FeedbackScreenTest() {
    // Installed before any screen is made, so the feedback screen's views come from its interface
    // file.
    ui::LayoutLoader::Install(std::make_shared<ui::InterfaceFileLoader>());
    MakeFonts();
    Globals::SetTitleFont(ui::Font::Named(Globals::TitleFontName(), 20));
    // Counts how often the screen asks for the menu to be set up again. The mail tests expect
    // exactly one call per send.
    Globals::SetSetupMenuAction([this] { ++menuRestored_; });
  }

  // Alone, or in a tab as the application shows it (its views end above the tab bar).
  void Open(bool inTab = false) {
    screen_ = std::make_shared<FeedbackViewController>();
    if (inTab) {
      ShowInTab(ui, screen_);
    } else {
      ui.Show(screen_);
    }
    // The text view takes focus first, and the half-second advance lets the keyboard area finish
    // sliding in before anything is measured.
    Body().BecomeFirstResponder();
    ui.Advance(0.5);  // the keyboard area slides in
    ui.Display();
  }
  ui::TextView& Body() const { return *screen_->uBodyText(); }
  ui::BarButtonItem& Accessory(Item item) const {
    // Uses at(), so an item index beyond the bar's items throws instead of reading past them.
    return *screen_->AccessoryBar()->Items().at(static_cast<std::size_t>(item));
  }
  // On the screen, also for the keyboard area's own window (a window's frame counts).
  static ui::Point Centre(const ui::View& view) {
    const ui::Rect frame = uitest::UiHarness::FrameInWindow(view);
    return ui::Point{frame.MidX(), frame.MidY()};
  }
  void TapAccessory(Item item) {
    const auto button = screen_->AccessoryBar()->ButtonForItem(Accessory(item));
    ASSERT_NE(button, nullptr);
    ui.Tap(Centre(*button));
    ui.Advance(0.5);
  }
  // Taps the first subview of the on-screen keyboard that carries the tag, pumping events so the
  // typed text lands before the caller checks it. The test fails if no key has that tag.
  void TapKey(int tag) {
    ASSERT_NE(screen_->Keyboard(), nullptr);
    for (const auto& key : screen_->Keyboard()->Subviews()) {
      if (key->Tag() == tag) {
        ui.Tap(Centre(*key));
        ui.Pump();
        return;
      }
    }
    FAIL() << "no key " << tag;
  }
  // The send button and uClearButton, which the copy test shows is titled Copy, must be enabled
  // together; the shared state is returned.
  bool ButtonsEnabled() const {
    EXPECT_EQ(screen_->uSend()->Enabled(), screen_->uClearButton()->Enabled());
    return screen_->uSend()->Enabled();
  }
  std::shared_ptr<ui::AlertView> VisibleAlert() const {
    const auto alerts = ui.VisibleAlerts();
    return alerts.empty() ? nullptr : alerts.back();
  }

  // The caret on the screen lies inside the text view and above the keyboard area.
  void ExpectCaretInView() const {
    // The caret's rect is converted out of the text view and compared with the view's frame in the
    // window. Its bottom must not pass the lower of the view's bottom and the keyboard area's top.
    const Rect caret = Body().ConvertRectToView(Body().CaretRect(), nullptr);
    const Rect view = uitest::UiHarness::FrameInWindow(Body());
    const double area = ui::KeyboardArea::Shared().Frame().MinY();
    EXPECT_GE(caret.MinY(), view.MinY());
    EXPECT_LE(caret.MaxY(), std::min(view.MaxY(), area))
        << "caret " << caret.MaxY() << ", text view " << view.MaxY() << ", keyboard area " << area;
  }

  uitest::UiHarness ui{UYDICT_BUILT_BUNDLE_DIR};
  std::shared_ptr<FeedbackViewController> screen_;
  int menuRestored_ = 0;
};

TEST_F(FeedbackScreenTest, AnEmptyTextDisablesTheButtonsAndStillTakesADirection) {
  Open();
  EXPECT_FALSE(ButtonsEnabled());
  EXPECT_EQ(Body().Layer().BorderWidth(), FeedbackViewController::kBorderWidth);
  EXPECT_EQ(Body().Layer().CornerRadius(), FeedbackViewController::kCornerRadius);

  TapAccessory(kClear);
  // With empty text, the clear button asks nothing.
  EXPECT_EQ(VisibleAlert(), nullptr);  // nothing to clear, nothing asked

  const struct {
    Item button;
    ui::WritingDirection direction;
  } cases[] = {{kLeftToRight, ui::WritingDirection::LeftToRight},
               {kRightToLeft, ui::WritingDirection::RightToLeft},
               {kLeftToRight, ui::WritingDirection::LeftToRight}};
  // Both directions take effect on an empty text and leave it and the buttons unchanged.
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.button));
    TapAccessory(c.button);
    EXPECT_EQ(Body().BaseWritingDirection(), c.direction);
    EXPECT_EQ(Body().Text(), u"");
    EXPECT_FALSE(ButtonsEnabled());
  }
}

TEST_F(FeedbackScreenTest, EachParagraphReadsInItsOwnDirectionAndTheButtonsTurnThemAllAtOnce) {
  render::Renderer::InstallTextMeasurement();
  Open();
  // Switching to the computer's keyboard lets ui.Type enter text directly.
  TapAccessory(kSwitch);  // the computer's keyboard
  const std::u16string word = u"كىتاب";
  const std::u16string first = u"abc " + word;
  ui.Type(first);
  ui.TypeReturn();
  ui.Type(word + u" abc");
  // Index after the first paragraph and its line break, where the second paragraph starts.
  const std::size_t second = first.size() + 1;
  const std::size_t caret = Body().Text().size();
  ASSERT_EQ(Body().SelectedRange(), (ui::TextRange{caret, 0}));
  const auto& editor = *Body().Editor();
  // Whether the Latin "abc" of the paragraph that starts at `start` stands left of its word.
  const auto latinLeft = [&](std::size_t start, std::size_t latin, std::size_t arabic) {
    const auto& laid = editor.Measure();
    const auto x = [&](std::size_t from, std::size_t length) {
      // The midpoint of the first selection rect of a range, or 0 if there is none.
      const auto rects = laid.SelectionRects({start + from, length});
      return rects.empty() ? 0.0 : rects.front().MidX();
    };
    return x(latin, 3) < x(arabic, word.size());
  };
  // Natural: the first paragraph begins in Latin, the second in Uyghur, read from the right.
  EXPECT_TRUE(latinLeft(0, 0, 4));
  // In the second paragraph the word comes first, and "abc" starts after it and the space.
  EXPECT_TRUE(latinLeft(second, word.size() + 1, 0));

  const struct {
    Item button;
    bool latinLeft;  // of the first paragraph; the second the other way
  } cases[] = {{kRightToLeft, false}, {kLeftToRight, true}, {kRightToLeft, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.button));
    TapAccessory(c.button);
    // A forced direction turns both paragraphs: right-to-left puts the first paragraph's "abc"
    // right of its word and the second's to the left, and left-to-right the reverse.
    EXPECT_EQ(latinLeft(0, 0, 4), c.latinLeft);
    EXPECT_EQ(latinLeft(second, word.size() + 1, 0), !c.latinLeft);
    // The caret keeps its place in the text, right after the "c" it follows, and is drawn
    // where the new layout has it.
    EXPECT_EQ(Body().SelectedRange(), (ui::TextRange{caret, 0}));
    // The drawn caret view matches the caret rect, whose centre lies within one point of the right
    // edge of the character before it.
    EXPECT_EQ(editor.CaretView()->Frame(), editor.CaretRect());
    EXPECT_NEAR(editor.CaretRect().MidX(),
                editor.Measure().SelectionRects({caret - 1, 1}).at(0).MaxX(), 1);
  }
  ui.Display();
  render::Renderer::WriteScreenPng(OutputFolder() / "FeedbackScreen-right-to-left.png", 2);
}

TEST_F(FeedbackScreenTest, TheClearQuestionEmptiesTheTextOnlyWhenConfirmed) {
  Open();
  TapAccessory(kSwitch);  // the computer's keyboard
  ui.Type(u"salam");
  EXPECT_EQ(Body().Text(), u"salam");
  EXPECT_TRUE(ButtonsEnabled());

  TapAccessory(kClear);
  auto question = VisibleAlert();
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->Title(), std::u16string(Texts::ClearQuestionTitle));
  EXPECT_EQ(question->Message(), std::u16string(Texts::ClearQuestionMessage));
  EXPECT_EQ(question->ButtonTitleAtIndex(0), std::u16string(Texts::ClearQuestionCancel));
  // Cancel leaves the text and the enabled buttons as they were.
  ui.TapAlertButton(*question, FeedbackViewController::kClearCancelIndex);
  ui.Advance(0.5);
  EXPECT_EQ(Body().Text(), u"salam");
  EXPECT_TRUE(ButtonsEnabled());

  TapAccessory(kClear);
  question = VisibleAlert();
  ASSERT_NE(question, nullptr);
  ui.TapAlertButton(*question, FeedbackViewController::kClearConfirmIndex);
  ui.Advance(0.5);
  EXPECT_EQ(Body().Text(), u"");
  EXPECT_FALSE(ButtonsEnabled());  // emptied in code, the buttons still follow
}

TEST_F(FeedbackScreenTest, TheKeyboardsSwitchBothWaysWithTheSwitchButtonsTitle) {
  Open();
  const std::u16string toSystem{Texts::SwitchToSystemKeyboardTitle};
  // The title that leads to the system keyboard is used raw, while the one that leads back is
  // localised.
  const std::u16string toCustom = TextUtil::Localize(Texts::SwitchKeyboardTitle);
  const auto first = screen_->Keyboard();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Body().InputView(), first);
  EXPECT_EQ(first->TargetTextView(), screen_->uBodyText());
  // The first on-screen keyboard types into the body and uses return key kind 0.
  EXPECT_EQ(first->ReturnKeyKind(), 0);
  EXPECT_EQ(Body().InputAccessoryView(), screen_->AccessoryBar());
  EXPECT_EQ(screen_->AccessoryBar()->Items().size(), 9u);
  EXPECT_EQ(Accessory(kSwitch).Title(), toSystem);

  TapAccessory(kSwitch);
  // Moving to the computer's keyboard clears the input view but keeps the text view focused.
  EXPECT_FALSE(screen_->UseCustomKeyboard());
  EXPECT_EQ(Body().InputView(), nullptr);
  EXPECT_TRUE(Body().IsFirstResponder());
  EXPECT_EQ(Accessory(kSwitch).Title(), toCustom);
  ui.Display();
  render::Renderer::WriteScreenPng(OutputFolder() / "FeedbackScreen-accessory.png", 2);

  TapAccessory(kSwitch);
  EXPECT_TRUE(screen_->UseCustomKeyboard());
  ASSERT_NE(screen_->Keyboard(), nullptr);
  // Returning builds a new on-screen keyboard each time instead of reusing the first.
  EXPECT_NE(screen_->Keyboard(), first);  // a new keyboard each time
  EXPECT_EQ(Body().InputView(), screen_->Keyboard());
  EXPECT_EQ(Accessory(kSwitch).Title(), toSystem);

  // The on-screen keyboard's own switch key only ever goes to the computer's keyboard.
  ui.Advance(1);
  // The keyboard's own switch key, tag 31, only ever leads to the computer's keyboard.
  TapKey(31);
  ui.Advance(0.5);
  EXPECT_FALSE(screen_->UseCustomKeyboard());
  EXPECT_EQ(Body().InputView(), nullptr);
  EXPECT_TRUE(Body().IsFirstResponder());
  EXPECT_EQ(Accessory(kSwitch).Title(), toCustom);
  EXPECT_EQ(screen_->AccessoryBar()->Items().size(), 9u);  // built once

  TapAccessory(kDone);
  // Done ends editing, so the text view is no longer first responder.
  EXPECT_FALSE(Body().IsFirstResponder());
}

TEST_F(FeedbackScreenTest, AccessoryTitlesTakeTheLargeFontInEveryModeTheBarButtonsOnlyInMode1) {
  for (const int mode : {1, 0, 2}) {
    SCOPED_TRACE(mode);
    Globals::SetScriptMode(mode);
    Open();
    for (const Item item : {kSwitch, kClear, kRightToLeft, kLeftToRight, kDone}) {
      // Each of the five accessory titles carries the large font in every script mode.
      const auto attributes = Accessory(item).TitleTextAttributes(ui::ControlStates::Normal);
      ASSERT_TRUE(attributes);
      EXPECT_EQ(attributes->font, Globals::LargeFont());
    }
    for (const auto& button : {screen_->uSend(), screen_->uClearButton()}) {
      const auto attributes = button->TitleTextAttributes(ui::ControlStates::Normal);
      // The send and copy buttons get the label font only in mode 1. In the other modes they carry
      // no font attribute at all.
      if (mode == 1) {
        ASSERT_TRUE(attributes);
        EXPECT_EQ(attributes->font, Globals::LabelFont());
      } else {
        EXPECT_FALSE(attributes && attributes->font);
      }
    }
    EXPECT_EQ(screen_->uNavBar()->Items().front()->Title(),
              TextUtil::Localize(u"پىكىر-تەكلىپ"));
    Body().ResignFirstResponder();
  }
}

TEST_F(FeedbackScreenTest, SendingShowsTheComposerAndTheNoteAndThanksOnlyForASentMessage) {
  const struct {
    ui::MailComposeResult result;
    bool thanks;
  } cases[] = {{ui::MailComposeResult::Sent, true},
               {ui::MailComposeResult::Cancelled, false},
               {ui::MailComposeResult::Saved, false},
               {ui::MailComposeResult::Failed, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.result));
    ui.App().SetCanSendMail(true);
    // The stubbed sender returns this case's result, which decides whether the thanks alert
    // follows.
    ui.App().SetMailSender([&c](const ui::MailMessage&) { return c.result; });
    menuRestored_ = 0;
    Open();
    TapAccessory(kSwitch);
    ui.Type(u"pikrim bar");
    screen_->uSend()->Click();
    ui.Advance(0.5);

    const auto composer =
        std::dynamic_pointer_cast<ui::MailComposeViewController>(screen_->PresentedViewController());
    ASSERT_NE(composer, nullptr);
    EXPECT_EQ(composer->MessageBody(), u"pikrim bar");
    EXPECT_FALSE(composer->IsBodyHtml());
    EXPECT_EQ(composer->Subject(), std::u16string(Texts::FeedbackSubject));
    // The composer is filled from the typed body as plain text, with the fixed subject and one
    // recipient.
    EXPECT_EQ(composer->ToRecipients(),
              std::vector<std::u16string>{std::u16string(Texts::FeedbackAddress())});
    const auto note = VisibleAlert();
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->Message(), TextUtil::Localize(Texts::FeedbackNote));
    // The note alert comes up together with the composer, and the menu is set up again once.
    EXPECT_EQ(menuRestored_, 1);
    if (c.thanks) {
      ui.Display();
      render::Renderer::WriteScreenPng(OutputFolder() / "FeedbackScreen-mail.png", 2);
    }
    ui.TapAlertButton(*note, 0);
    ui.Advance(0.5);

    // A cancelled mail is ended through Cancel; the other results go through Send, where the stub
    // returns the case's result.
    if (c.result == ui::MailComposeResult::Cancelled) {
      composer->Cancel();
    } else {
      composer->Send();
    }
    ui.Advance(1);
    // The composer is dismissed in every case, and only a sent message earns the thanks alert. The
    // text stays in every case.
    EXPECT_EQ(screen_->PresentedViewController(), nullptr);
    const auto thanks = VisibleAlert();
    EXPECT_EQ(thanks != nullptr, c.thanks);
    if (thanks) {
      EXPECT_EQ(thanks->Message(), TextUtil::Localize(Texts::FeedbackThanks));
      ui.TapAlertButton(*thanks, 0);
      ui.Advance(0.5);
    }
    EXPECT_EQ(Body().Text(), u"pikrim bar");
  }
}

TEST_F(FeedbackScreenTest, WithoutMailOnlyTheCannotSendAlertShows) {
  ui.App().SetCanSendMail(false);
  Open();
  TapAccessory(kSwitch);
  ui.Type(u"x");
  screen_->uSend()->Click();
  ui.Advance(0.5);
  // Without mail there is no composer, only the cannot-send alert, and the menu is still restored
  // once.
  EXPECT_EQ(screen_->PresentedViewController(), nullptr);
  const auto alert = VisibleAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->Message(), TextUtil::Localize(Texts::ShareCannotSendMessage));
  EXPECT_EQ(menuRestored_, 1);
}

TEST_F(FeedbackScreenTest, TheCopyButtonIsTitledCopyAndPutsTheTextOnThePasteboard) {
  Open();
  // Beside the accessory bar's clear button it must not read as another one.
  EXPECT_EQ(screen_->uClearButton()->Title(), TextUtil::Localize(Texts::MenuCopy));
  TapAccessory(kSwitch);
  ui.Type(u"köchür");
  // The copy button copies the whole text to the general pasteboard.
  screen_->uClearButton()->Click();
  EXPECT_EQ(ui::Pasteboard::General()->String(), u"köchür");
}

TEST_F(FeedbackScreenTest, TheOnScreenKeyboardTypesIntoTheTextAndItsReturnKeyBreaksTheLine) {
  Open();
  ui.Display();
  render::Renderer::WriteScreenPng(OutputFolder() / "FeedbackScreen-keyboard.png", 2);
  TapKey(11);
  // Key 11 inserts the character at index 11 of the keyboard's primary table.
  EXPECT_EQ(Body().Text(), std::u16string(1, KeyboardUIView::PrimaryTable()[11]));
  EXPECT_TRUE(ButtonsEnabled());
  // Key 33 breaks the line, and two taps of key 30 then remove the newline and the character,
  // leaving the text empty and the buttons off again.
  TapKey(33);
  EXPECT_EQ(Body().Text().back(), u'\n');
  TapKey(30);
  TapKey(30);
  EXPECT_EQ(Body().Text(), u"");
  EXPECT_FALSE(ButtonsEnabled());
}

// The whole message in view again once it is cleared: typing starts at the top, where it shows.
TEST_F(FeedbackScreenTest, ALongTextClearedAndTypedAgainShowsTheNewTextAtTheTop) {
  render::Renderer::InstallTextMeasurement();
  Open(true);
  ui.Type(LongMessage());
  // Read to its end with the wheel, as a person checks what they wrote.
  ui.App().ScrollWheel(Centre(Body()), {0, 100000});
  ASSERT_GT(Body().ContentOffset().y, 1000);
  ui.Display();
  render::Renderer::WriteScreenPng(OutputFolder() / "FeedbackScreen-long-text-end.png", 2);

  TapAccessory(kClear);
  const auto question = VisibleAlert();
  ASSERT_NE(question, nullptr);
  ui.TapAlertButton(*question, FeedbackViewController::kClearConfirmIndex);
  ui.Advance(0.5);
  ASSERT_EQ(Body().Text(), u"");
  // Confirming the clear also brings the offset back to the top.
  EXPECT_EQ(Body().ContentOffset(), ui::Point());

  for (const int key : {11, 12, 13, 32, 14, 15}) TapKey(key);
  EXPECT_EQ(Body().Text().size(), 6u);
  ExpectCaretInView();
  // Six keys of typing must leave the offset at zero and the caret inside the view.
  EXPECT_EQ(Body().ContentOffset(), ui::Point());
  ui.Display();
  render::Renderer::WriteScreenPng(OutputFolder() / "FeedbackScreen-cleared-typed-again.png", 2);
}

// Typing at the end of a long message, with either keyboard: the caret and the line it writes
// stay above the keyboard area.
TEST_F(FeedbackScreenTest, TypingAtTheEndOfALongTextKeepsTheCaretAboveEitherKeyboard) {
  render::Renderer::InstallTextMeasurement();
  Open(true);
  ui.Type(LongMessage());
  ExpectCaretInView();
  // The on-screen keyboard's letters and its return key.
  for (const int key : {11, 12, 33, 13, 14}) {
    TapKey(key);
    ExpectCaretInView();
  }
  ui.Display();
  render::Renderer::WriteScreenPng(OutputFolder() / "FeedbackScreen-long-text-keyboard.png", 2);

  // The computer's keyboard: the accessory bar alone, above the tab bar.
  TapAccessory(kSwitch);
  // With the computer's keyboard only the accessory bar shows, and the caret must stay above it
  // through typing and a line break.
  ASSERT_EQ(Body().InputView(), nullptr);
  ExpectCaretInView();
  ui.Type(u" salam");
  ui.TypeReturn();
  ui.Type(u"yene bir qur");
  ExpectCaretInView();
  ui.Display();
  render::Renderer::WriteScreenPng(OutputFolder() / "FeedbackScreen-long-text-accessory.png", 2);
}

TEST(FeedbackScreenOrientationTest, TurnsToEveryOrientationButUpsideDown) {
  // Built on its own without a window, because only its orientation answer is asked.
  FeedbackViewController screen;
  const struct {
    ui::InterfaceOrientation orientation;
    bool turns;
  } cases[] = {{ui::InterfaceOrientation::Portrait, true},
               {ui::InterfaceOrientation::PortraitUpsideDown, false},
               {ui::InterfaceOrientation::LandscapeLeft, true},
               {ui::InterfaceOrientation::LandscapeRight, true}};
  for (const auto& c : cases) {
    EXPECT_EQ(screen.ShouldAutorotateToInterfaceOrientation(c.orientation), c.turns);
  }
}

}  // namespace
