#pragma once
// A development screen: a few views that show what the renderer does, for tests, the real-window
// smoke test and anyone who wants to look: labels with Uyghur (shaped by the converter), English
// and Chinese text, a panel with a shadow, and a button. Not a screen of the application.

#include <memory>

#include "platform/ui/Color.h"

namespace ui {
class Button;
class Label;
class View;
}  // namespace ui

namespace rendertest {

struct DevelopmentScreen {
  static constexpr ui::Color kBackground = ui::Color::Rgba(0.94, 0.94, 0.90);
  static constexpr ui::Color kPanelColor = ui::Color::Rgba(1, 1, 1);
  static constexpr ui::Color kButtonColor = ui::Color::Rgba(0.10, 0.40, 0.80);

  // A root view of screen size holding everything below.
  static DevelopmentScreen Make();

  std::shared_ptr<ui::View> root;
  std::shared_ptr<ui::Label> uyghur;   // right aligned, in the application's font
  std::shared_ptr<ui::Label> english;  // left aligned, in the system font
  std::shared_ptr<ui::Label> chinese;  // centred, in the system font (drawn by the fallback)
  std::shared_ptr<ui::View> panel;     // white, rounded, with a shadow path
  std::shared_ptr<ui::Button> button;  // blue, with a white title
};

}  // namespace rendertest
