/*
 * Builds the composer's screen in LoadView: a bar with Cancel and Send over a scrolling body
 * label, refitted below the bar on every layout. SetBody stores the text and, once the view
 * exists, puts it into the label, refits it and scrolls back to the top. Send and Cancel both end
 * in Finish, which raises Finished with the result only on the first call.
 */
#include "platform/ui/MessageComposeViewController.h"

#include <utility>

#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

namespace ui {

namespace {
constexpr double kMargin = 10;
}  // namespace

bool MessageComposeViewController::CanSendText() { return Application::Shared()->CanSendText(); }

void MessageComposeViewController::SetBody(std::u16string body) {
  body_ = std::move(body);
  // Before LoadView there is no label; body_ is kept, and LoadView copies it into the label.
  if (!bodyText_.label) return;
  bodyText_.label->SetText(body_);
  FitBody();
  // A new body shows from its start.
  bodyText_.scroll->SetContentOffset(Point{0, 0});
}

void MessageComposeViewController::ViewDidLayoutSubviews() { FitBody(); }

void MessageComposeViewController::FitBody() {
  // Layout can run before LoadView has made the scroll view.
  if (!bodyText_.scroll) return;
  ScreenParts::FitScrollingText(bodyText_, ScreenParts::ContentTop() + kMargin, kMargin);
}

// Nothing on the desktop carries a text message.
void MessageComposeViewController::Send() { Finish(MessageComposeResult::Failed); }

void MessageComposeViewController::Cancel() { Finish(MessageComposeResult::Cancelled); }

void MessageComposeViewController::Finish(MessageComposeResult result) {
  // done_ is never cleared, so a second Send or Cancel raises nothing.
  if (done_) return;
  done_ = true;
  // Holds this controller for the length of Raise, so a handler that drops the last outside
  // reference to it does not destroy it mid-call.
  const auto keep = Shared();
  finished_.Raise(*this, result);
}

void MessageComposeViewController::LoadView() {
  auto root = ScreenParts::Root();
  // The buttons belong to bar_, which this controller holds, so a strong capture would form a
  // cycle; a press after the controller is gone does nothing.
  const std::weak_ptr<ViewController> weak = Shared();
  auto cancel = std::make_shared<BarButtonItem>(u"Cancel", BarButtonItemStyle::Plain);
  cancel->Clicked().Add([weak](BarButtonItem&) {
    if (const auto self = weak.lock()) static_cast<MessageComposeViewController&>(*self).Cancel();
  });
  auto send = std::make_shared<BarButtonItem>(u"Send", BarButtonItemStyle::Done);
  send->Clicked().Add([weak](BarButtonItem&) {
    if (const auto self = weak.lock()) static_cast<MessageComposeViewController&>(*self).Send();
  });
  bar_ = ScreenParts::AddBar(*root, u"New Message", std::move(cancel), std::move(send));
  bodyText_ = ScreenParts::AddScrollingText(*root, Font::System(15));
  // The body may have been set before the view was loaded.
  bodyText_.label->SetText(body_);
  SetView(root);
  FitBody();
}

}  // namespace ui
