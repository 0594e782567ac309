/*
 * Present makes a fresh screen-sized window at alert level with a dimmed backdrop and makes it
 * key. Dismiss takes the content out and, if a window is shown, gives up its key status, hides it
 * and drops it.
 */
#include "platform/ui/ModalWindow.h"

#include "platform/ui/Application.h"
#include "platform/ui/Color.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace ui {

void ModalWindow::Present(const std::shared_ptr<View>& content) {
  window_ = View::Create<Window>(Screen::Main().Bounds());
  window_->SetWindowLevel(Window::kLevelAlert);
  window_->SetBackgroundColor(Color::White(0, 0.4));
  window_->AddSubview(content);
  window_->MakeKeyAndVisible();
}

void ModalWindow::Dismiss(View& content) {
  // Keeps the content alive while it leaves its superview, which may hold the last reference to
  // it.
  const auto keep = content.Shared();
  content.RemoveFromSuperview();
  if (!window_) return;
  Application::Shared()->ResignKeyWindow(*window_);
  window_->SetHidden(true);
  window_.reset();
}

}  // namespace ui
