/*
 * Keeps the message in message_, copies it into the screen's views whenever a setter runs after
 * the view is built, and reports the outcome through a finish that runs once. LoadView builds the
 * bar with Cancel and Send, the To label, the Subject caption with its field, and the scrolling
 * body. ShowFields fills them in, and FitBody places the body below the subject row. Send asks the
 * application's mail sender for the result and reports Failed when there is none.
 */
#include "platform/ui/MailComposeViewController.h"

#include <utility>

#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

namespace ui {

namespace {
constexpr double kMargin = 10;
constexpr double kFieldHeight = 30;

// Joins the recipients with ", ": {"a", "b"} gives "a, b", and an empty list gives an empty
// string.
std::u16string Joined(const std::vector<std::u16string>& parts) {
  std::u16string text;
  for (const auto& part : parts) {
    if (!text.empty()) text += u", ";
    text += part;
  }
  return text;
}
}  // namespace

bool MailComposeViewController::CanSendMail() { return Application::Shared()->CanSendMail(); }

void MailComposeViewController::SetToRecipients(std::vector<std::u16string> recipients) {
  message_.toRecipients = std::move(recipients);
  ShowFields();
}

void MailComposeViewController::SetSubject(std::u16string subject) {
  message_.subject = std::move(subject);
  ShowFields();
}

void MailComposeViewController::SetMessageBody(std::u16string body, bool isHtml) {
  message_.body = std::move(body);
  message_.bodyIsHtml = isHtml;
  ShowFields();
  // A new body shows from its start.
  if (body_.scroll) body_.scroll->SetContentOffset(Point{0, 0});
}

void MailComposeViewController::Send() {
  if (done_) return;
  const auto& sender = Application::Shared()->MailSender();
  Finish(sender ? sender(message_) : MailComposeResult::Failed);
}

void MailComposeViewController::Cancel() { Finish(MailComposeResult::Cancelled); }

void MailComposeViewController::Finish(MailComposeResult result) {
  if (done_) return;
  // Set before the event is raised, so a handler that calls Send or Cancel returns at once and
  // Finished fires only once.
  done_ = true;
  // Holds a strong reference, so a handler that releases the composer cannot destroy it while the
  // event is still being raised.
  const auto keep = Shared();
  finished_.Raise(*this, result);
}

void MailComposeViewController::LoadView() {
  auto root = ScreenParts::Root();
  // The buttons capture only a weak reference, so they do not keep the controller alive; once it
  // is gone, a click does nothing.
  const std::weak_ptr<ViewController> weak = Shared();
  auto cancel = std::make_shared<BarButtonItem>(u"Cancel", BarButtonItemStyle::Plain);
  cancel->Clicked().Add([weak](BarButtonItem&) {
    if (const auto self = weak.lock()) static_cast<MailComposeViewController&>(*self).Cancel();
  });
  auto send = std::make_shared<BarButtonItem>(u"Send", BarButtonItemStyle::Done);
  send->Clicked().Add([weak](BarButtonItem&) {
    if (const auto self = weak.lock()) static_cast<MailComposeViewController&>(*self).Send();
  });
  bar_ = ScreenParts::AddBar(*root, u"New Message", std::move(cancel), std::move(send));
  // The fields span the root's width, less a margin on each side.
  const double width = root->Bounds().Width() - 2 * kMargin;
  double y = ScreenParts::ContentTop() + kMargin;
  toLabel_ = ScreenParts::AddLabel(*root, Rect(kMargin, y, width, kFieldHeight), Font::System(15));
  y += kFieldHeight;
  subjectLabel_ =
      ScreenParts::AddLabel(*root, Rect(kMargin, y, width, kFieldHeight), Font::System(15));
  subjectLabel_->SetText(u"Subject:");
  subjectLabel_->SetAutoresizingMask(Autoresizing::None);
  // The caption is sized to its text and then given the row's height, so the field can start right
  // where the caption ends.
  subjectLabel_->SizeToFit();
  subjectLabel_->SetFrame(Rect(kMargin, y, subjectLabel_->Frame().Width(), kFieldHeight));
  // The subject in a one-line field of its own direction: a long one is cut at its own end.
  const double fieldX = subjectLabel_->Frame().MaxX();
  subjectField_ = View::Create<TextField>(Rect(fieldX, y, kMargin + width - fieldX, kFieldHeight));
  subjectField_->SetFont(Font::System(15));
  subjectField_->SetTextAlignment(TextAlignment::Natural);
  subjectField_->SetEnabled(false);
  subjectField_->SetAutoresizingMask(Autoresizing::FlexibleWidth);
  root->AddSubview(subjectField_);
  body_ = ScreenParts::AddScrollingText(*root, Font::System(15));
  SetView(root);
  ShowFields();
}

void MailComposeViewController::ShowFields() {
  // Setters may run before LoadView; until the views exist the message is only stored, and
  // LoadView shows it when it builds them.
  if (!toLabel_) return;
  toLabel_->SetText(u"To: " + Joined(message_.toRecipients));
  subjectField_->SetText(message_.subject);
  body_.label->SetText(message_.body);
  // The bar's title follows the subject and falls back to "New Message" while the subject is
  // empty.
  bar_->TopItem()->SetTitle(message_.subject.empty() ? u"New Message" : message_.subject);
  FitBody();
}

void MailComposeViewController::ViewDidLayoutSubviews() { FitBody(); }

void MailComposeViewController::FitBody() {
  if (!body_.scroll) return;
  // The body begins a margin below the bottom of the subject row.
  ScreenParts::FitScrollingText(body_, subjectLabel_->Frame().MaxY() + kMargin, kMargin);
}

}  // namespace ui
