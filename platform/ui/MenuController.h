#pragma once
// The one shared edit menu. Shown, it asks the first responder of the target view's window
// (through the responder chain, CanPerformAction) about the toolkit's own items (copy, cut,
// paste, select, select all, define) and then about each of its items, reads the titles after
// all the questions (a responder may title an item while it is asked), and shows the accepted
// items with a title, the toolkit's first, each in its order. Choosing one performs it on the
// first responder of the chain that implements it, then hides the menu.
//
// The menu is a row of buttons (views) in the target view's window, above the target rectangle
// when there is room for it there and below it otherwise, never over it while either side has
// room, and a margin inside the screen's sides and above the keyboard area. Items that do not
// fit across the screen go on further pages (MenuPages), in their order: an arrow at the end of
// a page shows the next one, an arrow at the start of the next page goes back. The row reads in
// the direction of its first item's title: right to left, the first item stands at the right
// and the arrow to the next page at the left end.
// It hides when the responder it was shown for resigns, and when a touch ends outside it, unless
// that touch changed the menu itself (a button that toggles the menu).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/MenuPages.h"

namespace ui {

class Button;
class Responder;
class View;

class MenuController {
 public:
  static constexpr double kItemHeight = 36;
  static constexpr double kGap = 6;
  static constexpr double kPadding = 12;
  // Between the menu and the screen's sides and the keyboard area.
  static constexpr double kMargin = 8;
  static constexpr double kArrowWidth = 34;

  // The menu of the process (fresh in each test scope).
  static MenuController& Shared();

  const std::vector<std::shared_ptr<MenuItem>>& MenuItems() const { return items_; }
  void SetMenuItems(std::vector<std::shared_ptr<MenuItem>> items);
  // The rectangle the menu points at, in the view's coordinates.
  void SetTargetRect(const Rect& rect, const std::shared_ptr<View>& view);
  const Rect& TargetRect() const { return targetRect_; }
  std::shared_ptr<View> TargetView() const { return targetView_.lock(); }
  bool MenuVisible() const { return visible_; }
  void SetMenuVisible(bool visible, bool animated);

  // What is shown: the menu's view (null while hidden) and its items' selectors in order, on
  // every page.
  const std::shared_ptr<View>& MenuView() const { return menuView_; }
  const std::vector<std::string>& ShownActions() const { return shownActions_; }
  // Chooses the shown item with this selector, on whatever page, as a tap on it does (after the
  // arrows to its page); false when none is shown.
  bool Choose(const std::string& action);

  // The pages: how many, the one shown and its items' selectors in their order; the arrow
  // buttons of the page shown (null where it has none). Showing another page keeps the menu up.
  std::size_t PageCount() const { return pages_.size(); }
  std::size_t PageIndex() const { return page_; }
  std::vector<std::string> PageActions() const;
  const std::shared_ptr<Button>& NextPageButton() const { return nextButton_; }
  const std::shared_ptr<Button>& BackPageButton() const { return backButton_; }
  void ShowPage(std::size_t page);

  // Bumped by every showing and hiding, so a touch can tell whether it changed the menu.
  std::uint64_t ChangeCount() const { return changes_; }
  // The toolkit's hooks: a responder resigned; a touch that began with `changes` ended at a point
  // of the screen.
  void ResponderResigned(const Responder* responder);
  void TouchEnded(std::uint64_t changes, const Point& screenPoint);

 private:
  void Show();
  void Hide();
  // The menu's frame for a row `width` wide beside `target`, both in the window's coordinates.
  static Rect Place(const Rect& target, double width, const Rect& screen);
  std::shared_ptr<Button> AddButton(std::u16string title, double x, double width);

  std::vector<std::shared_ptr<MenuItem>> items_;
  Rect targetRect_;
  std::weak_ptr<View> targetView_;
  std::weak_ptr<Responder> responder_;
  std::shared_ptr<View> menuView_;
  std::vector<std::string> shownActions_;
  std::vector<std::u16string> titles_;
  std::vector<MenuPages::Page> pages_;
  std::size_t page_ = 0;
  bool rightToLeft_ = false;
  std::shared_ptr<Button> nextButton_;
  std::shared_ptr<Button> backButton_;
  std::uint64_t changes_ = 0;
  bool visible_ = false;
};

}  // namespace ui
