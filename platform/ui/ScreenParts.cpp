/*
 * Builds the toolkit's presented screens from shared parts: Root makes a white, screen-sized view
 * that stretches with its superview, and the Add helpers create a subview, attach it to the given
 * root and return it. AddScrollingText leaves the scroll view and its label at zero frames;
 * FitScrollingText must follow once the scroll view is in its root.
 */
#include "platform/ui/ScreenParts.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

namespace ui {

std::shared_ptr<View> ScreenParts::Root() {
  auto root = View::Create(Screen::Main().Bounds());
  root->SetBackgroundColor(Color::WhiteColor());
  root->SetAutoresizingMask(Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
  return root;
}

std::shared_ptr<NavigationBar> ScreenParts::AddBar(View& root, std::u16string title,
                                                   std::shared_ptr<BarButtonItem> left,
                                                   std::shared_ptr<BarButtonItem> right) {
  // At y 20, just under the status bar, and as wide as the root is now; the flexible width keeps
  // it so when the root resizes.
  auto bar = View::Create<NavigationBar>(
      Rect(0, Screen::kStatusBarHeight, root.Bounds().Width(), NavigationBar::kHeight));
  bar->SetAutoresizingMask(Autoresizing::FlexibleWidth);
  auto item = std::make_shared<NavigationItem>(std::move(title));
  item->SetLeftBarButtonItem(std::move(left));
  item->SetRightBarButtonItem(std::move(right));
  bar->SetItems({std::move(item)});
  root.AddSubview(bar);
  return bar;
}

std::shared_ptr<Label> ScreenParts::AddLabel(View& root, const Rect& frame, const Font& font,
                                             int lines) {
  auto label = View::Create<Label>(frame);
  label->SetFont(font);
  label->SetNumberOfLines(lines);
  label->SetAutoresizingMask(Autoresizing::FlexibleWidth);
  root.AddSubview(label);
  return label;
}

// Built from constants, so it stays 20 plus the bar's height even when the status bar is hidden.
double ScreenParts::ContentTop() { return Screen::kStatusBarHeight + NavigationBar::kHeight; }

ScreenParts::ScrollingText ScreenParts::AddScrollingText(View& root, const Font& font) {
  auto scroll = View::Create<ScrollView>(kRectZero);
  scroll->SetAutoresizingMask(Autoresizing::FlexibleWidth);
  root.AddSubview(scroll);
  // Zero lines lets the label wrap to all its lines.
  auto label = AddLabel(*scroll, kRectZero, font, 0);
  return {std::move(scroll), std::move(label)};
}

void ScreenParts::FitScrollingText(const ScrollingText& text, double top, double margin) {
  const auto root = text.scroll->Superview();
  // A scroll view not yet in a superview has nothing to fit to, so nothing changes.
  if (!root) return;
  const Rect bounds = root->Bounds();
  const double width = std::max(bounds.Width() - 2 * margin, 0.0);
  text.scroll->SetFrame(Rect(margin, top, width, std::max(bounds.Height() - top, 0.0)));
  // Measured at the scroll width and rounded up, so 201.3 becomes 202.
  const double height = std::ceil(text.label->SizeThatFits(Size{width, 0}).height);
  text.label->SetFrame(Rect(0, 0, width, height));
  // One margin of space under the label's last line.
  text.scroll->SetContentSize(Size{width, height + margin});
}

}  // namespace ui
