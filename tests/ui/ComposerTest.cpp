// The mail and message composers and the dictionary view, presented by a screen as the
// application presents them.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/MailComposeViewController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/MessageComposeViewController.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/ReferenceLibraryViewController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextMeasurement.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "tests/ui/harness/UiHarness.h"

namespace {

using ui::MailComposeResult;

// Each test presents from one plain view controller shown in the harness. results and dismissed
// are filled by the Finished handler that PresentMail installs.
class ComposerTest : public ::testing::Test {
 protected:
  // The screen must be shown first, because every test presents on it.
  void SetUp() override { ui.Show(screen); }
  void TapCentre(const ui::View& view) {
    const ui::Rect frame = uitest::UiHarness::FrameInWindow(view);
    ui.Tap({frame.MidX(), frame.MidY()});
  }
  // Builds a mail composer with fixed fields and attaches a handler that records each result and
  // dismisses without animation. It then presents animated and advances the clock by 0.5 s.
  std::shared_ptr<ui::MailComposeViewController> PresentMail() {
    auto mail = std::make_shared<ui::MailComposeViewController>();
    mail->SetToRecipients({u"feedback@example.org"});
    mail->SetSubject(u"\u0626\u0649\u0644\u0627\u06CB\u06D5");
    // false marks the body as plain text, which IsBodyHtml reports back.
    mail->SetMessageBody(u"line one\nline two", false);
    mail->Finished().Add([this](ui::MailComposeViewController& sender, MailComposeResult result) {
      results.push_back(result);
      // dismissed becomes true only when the dismissal's completion runs.
      sender.DismissViewController(false, [this] { dismissed = true; });
    });
    screen->PresentViewController(mail, true, nullptr);
    ui.Advance(0.5);
    return mail;
  }

  uitest::UiHarness ui;
  std::shared_ptr<ui::ViewController> screen = std::make_shared<ui::ViewController>();
  // One entry per Finished event, in the order the events fire.
  std::vector<MailComposeResult> results;
  bool dismissed = false;
};

TEST_F(ComposerTest, CanSendIsASettingOfTheApplication) {
  // The defaults: mail can be sent, text messages cannot.
  EXPECT_TRUE(ui::MailComposeViewController::CanSendMail());
  EXPECT_FALSE(ui::MessageComposeViewController::CanSendText());
  // The mail check reads the application's setting, so changing the setting changes the result.
  ui.App().SetCanSendMail(false);
  EXPECT_FALSE(ui::MailComposeViewController::CanSendMail());
}

TEST_F(ComposerTest, TheComposerShowsItsFieldsAndSendHandsThemToTheSenderOnce) {
  std::vector<ui::MailMessage> sent;
  // The composer's result comes from this return value; the sender also records each message it
  // receives.
  ui.App().SetMailSender([&](const ui::MailMessage& message) {
    sent.push_back(message);
    return MailComposeResult::Sent;
  });
  const auto mail = PresentMail();
  EXPECT_EQ(screen->PresentedViewController(), mail);
  // The label shows "To: " followed by the single recipient.
  EXPECT_EQ(mail->ToLabel()->Text(), u"To: feedback@example.org");
  // The subject label is only a caption; the subject text itself is in the field.
  EXPECT_EQ(mail->SubjectLabel()->Text(), u"Subject:");
  EXPECT_EQ(mail->SubjectField()->Text(), mail->Subject());
  EXPECT_EQ(mail->BodyLabel()->Text(), u"line one\nline two");
  EXPECT_FALSE(mail->IsBodyHtml());

  mail->Send();  // what the Send button does (the tap itself pumps the run loop)
  // Exactly one message reaches the sender.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].toRecipients, mail->ToRecipients());
  EXPECT_EQ(sent[0].subject, mail->Subject());
  EXPECT_EQ(results, std::vector<MailComposeResult>{MailComposeResult::Sent});
  // Dismissed without animation: the completion runs afterwards, on the run loop.
  EXPECT_FALSE(dismissed);
  ui.Pump();
  EXPECT_TRUE(dismissed);
  EXPECT_EQ(screen->PresentedViewController(), nullptr);

  // After dismissal, Send and Cancel do nothing: no second message and no second result.
  mail->Send();
  mail->Cancel();
  EXPECT_EQ(sent.size(), 1u);
  EXPECT_EQ(results.size(), 1u);
}

TEST_F(ComposerTest, EachResultReachesTheFinishedEventOnce) {
  struct Case {
    const char* name;
    std::optional<MailComposeResult> senderAnswer;  // none: no sender installed
    bool cancel;
    MailComposeResult expected;
  };
  // Cancel gives Cancelled even though the installed sender would answer Sent. With no sender
  // installed, Send gives Failed.
  const Case cases[] = {
      {"cancel", MailComposeResult::Sent, true, MailComposeResult::Cancelled},
      {"saved only", MailComposeResult::Saved, false, MailComposeResult::Saved},
      {"sent", MailComposeResult::Sent, false, MailComposeResult::Sent},
      {"the sender fails", MailComposeResult::Failed, false, MailComposeResult::Failed},
      {"no sender", std::nullopt, false, MailComposeResult::Failed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture's results are shared, so they are cleared for each case.
    results.clear();
    if (c.senderAnswer) {
      // The answer is captured by value, so the lambda does not depend on the loop variable.
      ui.App().SetMailSender([answer = *c.senderAnswer](const ui::MailMessage&) { return answer; });
    } else {
      ui.App().SetMailSender(nullptr);
    }
    const auto mail = PresentMail();
    // The bar's left button cancels and its right button sends.
    TapCentre(c.cancel ? *mail->Bar()->LeftButton() : *mail->Bar()->RightButton());
    // Runs the unanimated dismissal's completion, so the screen is free again before the next case
    // presents.
    ui.Pump();
    EXPECT_EQ(results, std::vector<MailComposeResult>{c.expected});
    EXPECT_EQ(screen->PresentedViewController(), nullptr);
  }
}

TEST_F(ComposerTest, TheMessageComposerFailsToSendOnTheDesktop) {
  auto message = std::make_shared<ui::MessageComposeViewController>();
  message->SetBody(u"page text");
  std::vector<ui::MessageComposeResult> heard;
  message->Finished().Add([&](ui::MessageComposeViewController&, ui::MessageComposeResult r) { heard.push_back(r); });
  // The presentation is unanimated, so one Pump is enough.
  screen->PresentViewController(message, false, nullptr);
  ui.Pump();
  EXPECT_EQ(message->BodyLabel()->Text(), u"page text");
  // Sending from the desktop fails. The Cancel that follows adds nothing, so heard holds only
  // Failed.
  TapCentre(*message->Bar()->RightButton());
  message->Cancel();
  EXPECT_EQ(heard, std::vector<ui::MessageComposeResult>{ui::MessageComposeResult::Failed});
}

TEST_F(ComposerTest, TheDictionaryViewShowsTheProvidersDefinitionAndDoneDismissesIt) {
  struct Case {
    const char* name;
    bool provider;
    std::u16string term;
    std::u16string shown;
  };
  const Case cases[] = {
      {"a known term", true, u"word", u"a unit of language"},
      {"an unknown term", true, u"zzz", std::u16string(ui::ReferenceLibraryViewController::kNoDefinitionText)},
      {"no provider", false, u"word", std::u16string(ui::ReferenceLibraryViewController::kNoDefinitionText)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.provider) {
      // The provider knows only "word"; any other term gets nullopt.
      ui.App().SetDefinitionProvider([](std::u16string_view term) -> std::optional<std::u16string> {
        if (term == u"word") return u"a unit of language";
        return std::nullopt;
      });
    } else {
      // With no provider, no term has a definition, and the view shows kNoDefinitionText.
      ui.App().SetDefinitionProvider(nullptr);
    }
    // The check is true exactly where the shown text is the provider's definition.
    EXPECT_EQ(ui::ReferenceLibraryViewController::DictionaryHasDefinitionForTerm(c.term),
              c.shown == u"a unit of language");
    auto view = std::make_shared<ui::ReferenceLibraryViewController>(c.term);
    EXPECT_EQ(view->ModalTransitionStyle(), ui::ModalTransitionStyle::CoverVertical);
    screen->PresentViewController(view, true, nullptr);
    ui.Advance(0.5);
    EXPECT_EQ(view->TermLabel()->Text(), c.term);
    EXPECT_EQ(view->DefinitionLabel()->Text(), c.shown);
    // The right button dismisses with animation, so the clock is advanced before the check.
    TapCentre(*view->Bar()->RightButton());
    ui.Advance(0.5);
    EXPECT_EQ(screen->PresentedViewController(), nullptr);
  }
}

// A body longer than the screen is not cut: both composers and the dictionary view hold all its
// lines in a scroll view that the wheel and a drag take to its end, where the last line shows
// above the screen's bottom.
TEST_F(ComposerTest, ALongBodyScrollsToItsLastLineByTheWheelAndByADrag) {
  // The phrase is repeated until the body is at least 5000 characters, then a final line follows
  // after a newline.
  std::u16string body;
  while (body.size() < 5000) body += u"a feedback of many words and lines ";
  body += u"\nthe last line";
  auto mail = PresentMail();
  mail->SetMessageBody(body, false);
  auto message = std::make_shared<ui::MessageComposeViewController>();
  message->SetBody(body);
  // The provider returns the body for any term and reads body by reference.
  ui.App().SetDefinitionProvider([&body](std::u16string_view) { return std::optional(body); });
  auto dictionary = std::make_shared<ui::ReferenceLibraryViewController>(u"word");
  // Each case reaches its views through lambdas called at use time, after its view controller has
  // been presented.
  const struct {
    const char* name;
    std::shared_ptr<ui::ViewController> composer;
    std::function<std::shared_ptr<ui::ScrollView>()> scroll;
    std::function<std::shared_ptr<ui::Label>()> label;
  } cases[] = {
      {"mail", mail, [&] { return mail->BodyScrollView(); }, [&] { return mail->BodyLabel(); }},
      {"message", message, [&] { return message->BodyScrollView(); }, [&] { return message->BodyLabel(); }},
      {"dictionary", dictionary, [&] { return dictionary->DefinitionScrollView(); },
       [&] { return dictionary->DefinitionLabel(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The mail composer was already presented by PresentMail; the other two are presented here.
    if (c.composer != mail) screen->PresentViewController(c.composer, false, nullptr);
    ui.Advance(0.5);
    ui.Display();
    auto& scroll = *c.scroll();
    const auto& label = *c.label();
    ASSERT_EQ(label.Superview().get(), &scroll);
    // All its lines, none left out or ended in an ellipsis.
    const double lines = ui::TextMeasurement::Measure(label.Text(), label.TextStyleIn(ui::Size{label.Frame().Width(), 0})).height;
    EXPECT_GE(label.Frame().Height(), lines);
    // Measuring within the label's actual size gives the same height, so no line is cut off.
    EXPECT_EQ(ui::TextMeasurement::Measure(label.Text(), label.TextStyleIn(label.Frame().size)).height, lines);
    const ui::Rect view = uitest::UiHarness::FrameInWindow(scroll);
    EXPECT_LE(view.MaxY(), ui::Screen::Main().Bounds().MaxY());
    // The content must be taller than the view; otherwise the scrolling checks prove nothing.
    ASSERT_GT(scroll.MaximumContentOffset().y, 0);

    // The wheel, a notch at a time, until it moves no more: the end.
    const ui::Point over{view.MidX(), view.MidY()};
    // Sends wheel notches of 40 until the offset reaches its maximum; the limit of 1000 ends the
    // loop if it never does.
    for (int notch = 0; notch < 1000 && scroll.ContentOffset().y < scroll.MaximumContentOffset().y; ++notch) {
      ui.App().ScrollWheel(over, {0, 40});
    }
    EXPECT_EQ(scroll.ContentOffset().y, scroll.MaximumContentOffset().y);
    const ui::Rect text = uitest::UiHarness::FrameInWindow(label);
    EXPECT_GT(text.MaxY(), view.MinY());
    EXPECT_LE(text.MaxY(), view.MaxY()) << "the last line in view";

    // Back to the top, then a drag up moves the text with the finger.
    scroll.SetContentOffset({0, 0});
    // Drags upward in 10 steps, from 20 points above the view's bottom to 20 points below its top.
    ui.Pan(uitest::UiHarness::Line({over.x, view.MaxY() - 20}, {over.x, view.MinY() + 20}, 10));
    EXPECT_GT(scroll.ContentOffset().y, view.Height() / 2);
    // Advances the clock 3 seconds so any motion left over from the drag settles before the next
    // checks.
    ui.Advance(3);

    // A new body shows from its start.
    if (c.composer == mail) {
      mail->SetMessageBody(body, false);
      EXPECT_EQ(scroll.ContentOffset().y, 0);
    } else if (c.composer == message) {
      message->SetBody(body);
      EXPECT_EQ(scroll.ContentOffset().y, 0);
    }
    // Dismisses without animation, and the clock advance clears the screen for the next case.
    c.composer->DismissViewController(false, nullptr);
    ui.Advance(0.5);
  }
}

// Where a label's first line is drawn, in the window: a label centres its lines in its bounds.
double TextTop(const ui::Label& label) {
  const ui::Rect frame = uitest::UiHarness::FrameInWindow(label);
  const double lines = ui::TextMeasurement::Measure(label.Text(), label.TextStyleIn(frame.size)).height;
  return frame.MinY() + (frame.Height() - lines) / 2;
}

// The body of either composer and the dictionary view's definition start right below the line
// above them, however long they are; a line of their font is the most that may lie between.
TEST_F(ComposerTest, TheBodyAndTheDefinitionStartRightBelowTheLineAboveThem) {
  std::u16string wraps;
  // Twelve copies of a 23-character phrase make 276 characters, enough to wrap.
  for (int i = 0; i < 12; ++i) wraps += u"a paragraph that wraps ";
  std::u16string screenful;
  for (int i = 0; i < 60; ++i) screenful += u"line\n";
  const struct {
    const char* name;
    std::u16string text;
  } cases[] = {
      {"one word", u"ok"},
      {"three lines", u"one\ntwo\nthree"},
      {"a paragraph that wraps", wraps},
      {"longer than the screen", screenful},
  };
  // The greatest gap allowed between the line above and the text's top.
  constexpr double kLine = 20;
  // Measures from the bottom of the view above to the top of the text, both in window coordinates,
  // so a negative gap means overlap.
  const auto gapBelow = [](const ui::View& above, const ui::Label& label) {
    return TextTop(label) - uitest::UiHarness::FrameInWindow(above).MaxY();
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto mail = PresentMail();
    mail->SetMessageBody(c.text, false);
    ui.Display();
    const double mailGap = gapBelow(*mail->SubjectLabel(), *mail->BodyLabel());
    EXPECT_GE(mailGap, 0);
    EXPECT_LE(mailGap, kLine);
    // Cancel fires the fixture's handler, which dismisses; the clock advance lets that finish.
    mail->Cancel();
    ui.Advance(0.5);

    auto message = std::make_shared<ui::MessageComposeViewController>();
    message->SetBody(c.text);
    screen->PresentViewController(message, false, nullptr);
    ui.Display();
    // The message composer has no subject line, so its body is measured from the bottom of the
    // bar.
    const double messageGap = gapBelow(*message->Bar(), *message->BodyLabel());
    EXPECT_GE(messageGap, 0);
    EXPECT_LE(messageGap, kLine);
    message->DismissViewController(false, nullptr);
    ui.Pump();

    // The provider captures the case by reference and returns its text for any term.
    ui.App().SetDefinitionProvider([&c](std::u16string_view) { return std::optional(c.text); });
    auto dictionary = std::make_shared<ui::ReferenceLibraryViewController>(u"word");
    screen->PresentViewController(dictionary, false, nullptr);
    ui.Display();
    const double definitionGap = gapBelow(*dictionary->TermLabel(), *dictionary->DefinitionLabel());
    EXPECT_GE(definitionGap, 0);
    EXPECT_LE(definitionGap, kLine);
    dictionary->DismissViewController(false, nullptr);
    ui.Pump();
  }
}

}  // namespace
