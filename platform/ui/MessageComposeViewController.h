#pragma once
// The text-message composer: a body, shown as a screen that the caller presents, with Cancel and
// Send. The desktop sends no text messages (the can-send setting is off by default), so Send
// ends in failure; Finished is raised once, with the result; dismissing is the caller's.

#include <memory>
#include <string>
#include <vector>

#include "platform/ns/Event.h"
#include "platform/ui/MessageComposeResult.h"
#include "platform/ui/ScreenParts.h"
#include "platform/ui/ViewController.h"

namespace ui {

class Label;
class NavigationBar;
class ScrollView;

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
  // The body, all its lines, in a scroll view below the bar that scrolls to its end.
  const std::shared_ptr<Label>& BodyLabel() const { return bodyText_.label; }
  const std::shared_ptr<ScrollView>& BodyScrollView() const { return bodyText_.scroll; }

  void LoadView() override;
  void ViewDidLayoutSubviews() override;

 private:
  void Finish(MessageComposeResult result);
  // The body's scroll view right below the bar, down to the bottom.
  void FitBody();

  std::u16string body_;
  FinishedEvent finished_;
  std::shared_ptr<ui::NavigationBar> bar_;
  ScreenParts::ScrollingText bodyText_;
  bool done_ = false;
};

}  // namespace ui
