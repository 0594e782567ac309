#pragma once
// The mail composer: recipients, subject and body, shown as a screen that the caller presents
// with Cancel and Send. Send hands the message to the application's mail sender (on the desktop
// the one that writes a message file and opens a mailto: address; none installed counts as a
// failure); Cancel sends nothing. Either way Finished is raised once, with the result; dismissing
// the composer is the caller's.

#include <memory>
#include <string>
#include <vector>

#include "platform/ns/Event.h"
#include "platform/ui/MailComposeResult.h"
#include "platform/ui/MailMessage.h"
#include "platform/ui/ScreenParts.h"
#include "platform/ui/ViewController.h"

namespace ui {

class BarButtonItem;
class Label;
class NavigationBar;
class ScrollView;
class TextField;

class MailComposeViewController : public ViewController {
 public:
  using FinishedEvent = ns::Event<MailComposeViewController&, MailComposeResult>;

  MailComposeViewController() = default;

  // The application's setting (on by default on the desktop).
  static bool CanSendMail();

  const std::vector<std::u16string>& ToRecipients() const { return message_.toRecipients; }
  void SetToRecipients(std::vector<std::u16string> recipients);
  const std::u16string& Subject() const { return message_.subject; }
  void SetSubject(std::u16string subject);
  const std::u16string& MessageBody() const { return message_.body; }
  bool IsBodyHtml() const { return message_.bodyIsHtml; }
  void SetMessageBody(std::u16string body, bool isHtml);
  const MailMessage& Message() const { return message_; }

  FinishedEvent& Finished() { return finished_; }
  bool IsFinished() const { return done_; }

  // What the Send and Cancel buttons do.
  void Send();
  void Cancel();

  // The screen's parts, once its view is loaded.
  const std::shared_ptr<ui::NavigationBar>& Bar() const { return bar_; }
  const std::shared_ptr<Label>& ToLabel() const { return toLabel_; }
  // The "Subject:" caption and the subject's own one-line field beside it.
  const std::shared_ptr<Label>& SubjectLabel() const { return subjectLabel_; }
  const std::shared_ptr<TextField>& SubjectField() const { return subjectField_; }
  // The body, all its lines, in a scroll view below the subject that scrolls to its end.
  const std::shared_ptr<Label>& BodyLabel() const { return body_.label; }
  const std::shared_ptr<ScrollView>& BodyScrollView() const { return body_.scroll; }

  void LoadView() override;
  void ViewDidLayoutSubviews() override;

 private:
  void Finish(MailComposeResult result);
  void ShowFields();
  // The body's scroll view right below the subject, down to the bottom.
  void FitBody();

  MailMessage message_;
  FinishedEvent finished_;
  std::shared_ptr<ui::NavigationBar> bar_;
  std::shared_ptr<Label> toLabel_;
  std::shared_ptr<Label> subjectLabel_;
  std::shared_ptr<TextField> subjectField_;
  ScreenParts::ScrollingText body_;
  bool done_ = false;
};

}  // namespace ui
