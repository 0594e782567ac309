// The edit menu's pages: items that do not fit across the screen are reached through the arrows,
// in their order, each page within the screen's margins, in both directions of text.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "tests/ui/harness/UiHarness.h"

namespace {

using ui::Rect;

// Performs every item of the menu ("item0:", "item1:", ...) and records what it performed.
class Performer : public ui::View {
 public:
  using ui::View::View;
  // Lets the performer become first responder, so the menu shown for it has a target.
  bool CanBecomeFirstResponder() const override { return true; }
  // Any selector starting with "item" gets an action recording it; others go to the base class.
  Action ActionFor(std::string_view selector) override {
    if (selector.starts_with("item")) {
      // The selector is copied into the lambda, because the string_view need not outlive this
      // call.
      return [this, chosen = std::string(selector)](const void*) { performed.push_back(chosen); };
    }
    return ui::View::ActionFor(selector);
  }
  std::vector<std::string> performed;
};

// Ten titles per direction, one for each possible item; a case with n items uses the first n.
const std::u16string kLeftToRight[] = {u"Cut",    u"Copy",  u"Paste",   u"Select All", u"Look Up",
                                       u"Define", u"Share", u"Replace", u"Speak",      u"Translate"};
const std::u16string kRightToLeft[] = {
    u"كېسىش",  u"كۆچۈرۈش", u"چاپلاش",     u"ھەممىنى تاللاش", u"ئىزدەش",
    u"ئىزاھات", u"تازىلاش", u"ھەمبەھىرلەش", u"ئوقۇش",          u"تەرجىمە"};

// Empty for a view that is not a button.
std::u16string TitleOf(const ui::View& view) {
  const auto* button = dynamic_cast<const ui::Button*>(&view);
  return button != nullptr ? button->TitleLabel()->Text() : std::u16string();
}

// Cases cover 3 to 10 items in each direction, plus two where item 1 is widened: each of the five
// rounds doubles it with a space between, so it ends as 32 copies of its title.
TEST(MenuPagesTest, EveryItemIsReachedInOrderThroughTheArrowsWithinTheMargins) {
  struct Case {
    std::size_t items;
    bool rightToLeft;
    bool oneTooWide;  // an item wider than the screen
  };
  std::vector<Case> cases;
  for (std::size_t n = 3; n <= 10; ++n) {
    cases.push_back({n, false, false});
    cases.push_back({n, true, false});
  }
  cases.push_back({3, false, true});
  cases.push_back({4, true, true});
  constexpr double kMargin = ui::MenuController::kMargin;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.items) + (c.rightToLeft ? " right to left" : " left to right") +
                 (c.oneTooWide ? ", one too wide" : ""));
    // A fresh harness per case, but the menu controller is shared, so items and target are set
    // again each time.
    uitest::UiHarness ui;
    auto performer = ui::View::Create<Performer>(Rect(0, 200, 320, 40));
    ui.Window()->AddSubview(performer);
    ui.Window()->MakeKeyAndVisible();
    ASSERT_TRUE(performer->BecomeFirstResponder());
    std::vector<std::shared_ptr<ui::MenuItem>> items;
    std::vector<std::u16string> titles;
    for (std::size_t i = 0; i < c.items; ++i) {
      std::u16string title = (c.rightToLeft ? kRightToLeft : kLeftToRight)[i];
      if (c.oneTooWide && i == 1) {
        for (int k = 0; k < 5; ++k) title += u" " + title;
      }
      titles.push_back(title);
      items.push_back(std::make_shared<ui::MenuItem>(title, "item" + std::to_string(i) + ":"));
    }
    auto& menu = ui::MenuController::Shared();
    menu.SetMenuItems(items);
    menu.SetTargetRect(Rect(150, 0, 20, 20), performer);
    menu.SetMenuVisible(true, false);
    ASSERT_TRUE(menu.MenuVisible());

    // Page after page through the arrow at each page's end, the items read in the text's order.
    std::vector<std::u16string> seen;
    for (std::size_t page = 0;; ++page) {
      // More pages than items would mean the arrows lead round without end.
      ASSERT_LT(page, c.items) << "no end to the pages";
      ASSERT_TRUE(menu.MenuVisible());
      EXPECT_EQ(menu.PageIndex(), page);
      const auto view = menu.MenuView();
      const Rect shown = uitest::UiHarness::FrameInWindow(*view);
      EXPECT_GE(shown.MinX(), kMargin);
      EXPECT_LE(shown.MaxX(), ui.Window()->Bounds().Width() - kMargin);
      auto buttons = view->Subviews();
      // Reading order: rising x left to right, falling x right to left, so in either direction
      // back comes first and next last.
      std::sort(buttons.begin(), buttons.end(), [&](const auto& a, const auto& b) {
        return c.rightToLeft ? a->Frame().MinX() > b->Frame().MinX() : a->Frame().MinX() < b->Frame().MinX();
      });
      const auto next = menu.NextPageButton();
      const auto back = menu.BackPageButton();
      // A back arrow exists on every page but the first.
      EXPECT_EQ(back != nullptr, page > 0);
      if (back) {
        EXPECT_EQ(buttons.front(), back) << "back at the page's start";
      }
      if (next) {
        EXPECT_EQ(buttons.back(), next) << "the next page at its end";
      }
      for (const auto& button : buttons) {
        EXPECT_GE(button->Frame().MinX(), 0);
        EXPECT_LE(button->Frame().MaxX(), view->Bounds().Width());
        // Arrows are left out; only item titles are collected, in reading order.
        if (button != next && button != back) seen.push_back(TitleOf(*button));
      }
      if (!next) break;
      const Rect arrow = uitest::UiHarness::FrameInWindow(*next);
      ui.Tap({arrow.MidX(), arrow.MidY()});
    }
    // Every item is seen exactly once, in order, across all pages.
    EXPECT_EQ(seen, titles);
    // Ten items, or one too wide for the screen, never fit on one page.
    if (c.items == 10 || c.oneTooWide) {
      EXPECT_GT(menu.PageCount(), 1u);
    }

    // Back to the first page, then the last item taken by a tap on the last page.
    while (menu.BackPageButton()) {
      const Rect arrow = uitest::UiHarness::FrameInWindow(*menu.BackPageButton());
      ui.Tap({arrow.MidX(), arrow.MidY()});
      ASSERT_TRUE(menu.MenuVisible());
    }
    EXPECT_EQ(menu.PageIndex(), 0u);
    while (menu.NextPageButton()) {
      const Rect arrow = uitest::UiHarness::FrameInWindow(*menu.NextPageButton());
      ui.Tap({arrow.MidX(), arrow.MidY()});
    }
    const auto& buttons = menu.MenuView()->Subviews();
    const auto last = std::find_if(buttons.begin(), buttons.end(),
                                   [&](const auto& b) { return TitleOf(*b) == titles.back(); });
    ASSERT_NE(last, buttons.end());
    const Rect tapped = uitest::UiHarness::FrameInWindow(**last);
    ui.Tap({tapped.MidX(), tapped.MidY()});
    // The tap performs only the last item's selector and closes the menu.
    EXPECT_EQ(performer->performed, std::vector<std::string>{"item" + std::to_string(c.items - 1) + ":"});
    EXPECT_FALSE(menu.MenuVisible());
  }
}

}  // namespace
