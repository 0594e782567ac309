/*
 * Gives the one shared screen, made on first use, and its frame below a shown status bar.
 */
#include "platform/ui/Screen.h"

#include "platform/ui/Application.h"

namespace ui {

Screen& Screen::Main() {
  static Screen screen;
  return screen;
}

Rect Screen::ApplicationFrame() const {
  const double bar = Application::Shared()->StatusBarHidden() ? 0 : kStatusBarHeight;
  return Rect(0, bar, size_.width, size_.height - bar);
}

}  // namespace ui
