#include "platform/ui/MessageComposeViewController.h"

#include <utility>

#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/ScreenParts.h"
#include "platform/ui/View.h"

namespace ui {

namespace {
constexpr double kMargin = 10;
}  // namespace

bool MessageComposeViewController::CanSendText() { return Application::Shared()->CanSendText(); }

void MessageComposeViewController::SetBody(std::u16string body) {
  body_ = std::move(body);
  if (!bodyLabel_) return;
  bodyLabel_->SetText(body_);
  FitBody();
}

void MessageComposeViewController::ViewDidLayoutSubviews() { FitBody(); }

void MessageComposeViewController::FitBody() {
  const auto root = bodyLabel_ ? bodyLabel_->Superview() : nullptr;
  if (!root) return;
  ScreenParts::FitBelow(*bodyLabel_, ScreenParts::ContentTop() + kMargin,
                        root->Bounds().Height() - kMargin);
}

// Nothing on the desktop carries a text message.
void MessageComposeViewController::Send() { Finish(MessageComposeResult::Failed); }

void MessageComposeViewController::Cancel() { Finish(MessageComposeResult::Cancelled); }

void MessageComposeViewController::Finish(MessageComposeResult result) {
  if (done_) return;
  done_ = true;
  const auto keep = Shared();
  finished_.Raise(*this, result);
}

void MessageComposeViewController::LoadView() {
  auto root = ScreenParts::Root();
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
  const double top = ScreenParts::ContentTop() + kMargin;
  bodyLabel_ = ScreenParts::AddLabel(
      *root, Rect(kMargin, top, root->Bounds().Width() - 2 * kMargin, 0), Font::System(15), 0);
  bodyLabel_->SetText(body_);
  SetView(root);
  FitBody();
}

}  // namespace ui
