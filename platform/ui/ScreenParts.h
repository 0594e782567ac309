#pragma once
// The parts the toolkit's own presented screens (the composers, the dictionary view) are made
// of: a white screen-sized view, a navigation bar below the status bar with a title and a left
// and a right button, and labels.

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Geometry.h"

namespace ui {

class BarButtonItem;
class Font;
class Label;
class NavigationBar;
class ScrollView;
class View;

class ScreenParts {
 public:
  static std::shared_ptr<View> Root();
  // Below the status bar, the width of the root.
  static std::shared_ptr<NavigationBar> AddBar(View& root, std::u16string title,
                                               std::shared_ptr<BarButtonItem> left,
                                               std::shared_ptr<BarButtonItem> right);
  // lines 0: as many as the text needs.
  static std::shared_ptr<Label> AddLabel(View& root, const Rect& frame, const Font& font,
                                         int lines = 1);
  // The top of the content below the bar.
  static double ContentTop();

  // A label of many lines in a scroll view of its own (a composer's body, a definition): the
  // label as tall as all its lines, so that a text longer than the screen scrolls to its end, by
  // a drag or the wheel, instead of being cut.
  struct ScrollingText {
    std::shared_ptr<ScrollView> scroll;
    std::shared_ptr<Label> label;
  };
  static ScrollingText AddScrollingText(View& root, const Font& font);
  // The scroll view from `top` to the root's bottom, `margin` inside its sides; the label from its
  // top, the margin below its last line.
  static void FitScrollingText(const ScrollingText& text, double top, double margin);
};

}  // namespace ui
