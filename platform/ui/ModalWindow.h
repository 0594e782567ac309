#pragma once
// The window that an alert or an action sheet is shown in: screen-sized, at alert level, dimmed,
// and the key window while it shows, so that typing never reaches a field under it; when it goes
// it hands the key back to the window that had it.

#include <memory>

namespace ui {

class View;
class Window;

class ModalWindow {
 public:
  // Puts the content into a new window and shows it as the key window.
  void Present(const std::shared_ptr<View>& content);
  // Takes the content out and hides the window; nothing when it is not shown.
  void Dismiss(View& content);
  bool Shown() const { return window_ != nullptr; }

 private:
  std::shared_ptr<Window> window_;
};

}  // namespace ui
