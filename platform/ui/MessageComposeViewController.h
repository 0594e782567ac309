#pragma once
// The text-message composer: a body, shown as a screen that the caller presents, with Cancel and
// Send. The desktop sends no text messages (the can-send setting is off by default), so Send
// ends in failure; Finished is raised once, with the result; dismissing is the caller's.

#include <memory>
#include <string>
#include <vector>

#include "platform/ns/Event.h"
#include "platform/ui/MessageComposeResult.h"
#include "platform/ui/ViewController.h"

namespace ui {

class Label;
class NavigationBar;

class MessageComposeViewController : public ViewController {
 public:
  using FinishedEvent = ns::Event<MessageComposeViewController&, MessageComposeResult>;

  MessageComposeViewController() = default;

  // The application's setting (off by default on the desktop).
  static bool CanSendText();

  const std::u16string& Body() const { return body_; }
  void SetBody(std::u16string body);

  FinishedEvent& Finished() { return finished_; }
  bool IsFinished() const { return done_; }

  void Send();
  void Cancel();

  const std::shared_ptr<ui::NavigationBar>& Bar() const { return bar_; }
  const std::shared_ptr<Label>& BodyLabel() const { return bodyLabel_; }

  void LoadView() override;
  void ViewDidLayoutSubviews() override;

 private:
  void Finish(MessageComposeResult result);
  // The body as tall as its text, right below the bar.
  void FitBody();

  std::u16string body_;
  FinishedEvent finished_;
  std::shared_ptr<ui::NavigationBar> bar_;
  std::shared_ptr<Label> bodyLabel_;
  bool done_ = false;
};

}  // namespace ui
