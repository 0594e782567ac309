/*
 * Computes window rectangles for parts of the search, lists and entry screens, measured in points.
 * The tab bar, accessory bar and entry toolbar are docked to the bottom edge using fixed heights
 * or heights from the interface files. Table rows take their top from the table's frame and span
 * the whole window width. The toolbar's buttons are the non-system items in the file's order.
 */
#include "tests/main/ScreenRegions.h"

#include <algorithm>
#include <stdexcept>

#include "app/screens/SearchViewController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBar.h"

namespace maintest {

namespace {
constexpr double kWidth = ui::Screen::kWidth;
constexpr double kHeight = ui::Screen::kHeight;
}  // namespace

ScreenRegions::ScreenRegions(const std::filesystem::path& bundle)
    : search_(bundle, "SearchView"), lists_(bundle, "FavorateView"), entry_(bundle, "TranslationView") {}

ui::Rect ScreenRegions::TabBar() const {
  // The tab bar is a full-width band at the bottom, with the tab bar's fixed height.
  return ui::Rect(0, kHeight - ui::TabBar::kHeight, kWidth, ui::TabBar::kHeight);
}

ui::Point ScreenRegions::TabCentre(std::size_t index) const {
  // The tabs share the width equally; with five tabs, index 2's centre is at width × 2.5, the
  // middle of the screen.
  const double width = kWidth / static_cast<double>(kTabCount);
  return ui::Point{width * (static_cast<double>(index) + 0.5), TabBar().MidY()};
}

ui::Rect ScreenRegions::SearchField() const { return search_.Frame("uKeyword"); }

ui::Rect ScreenRegions::CurrentDictionaryLabel() const { return search_.Frame("uCurrentDictLabel"); }

ui::Rect ScreenRegions::FirstResultRow() const {
  const ui::Rect table = search_.Frame("uSearchResultTable");
  // The row height comes from the controller's constant, not from the interface file.
  return ui::Rect(0, table.MinY(), kWidth, uydict::SearchViewController::kResultRowHeight);
}

ui::Rect ScreenRegions::AccessorySwitchButton() const {
  using uydict::SearchViewController;
  // The switch button sits at the left edge of the accessory bar, directly above the tab bar.
  return ui::Rect(0, TabBar().MinY() - SearchViewController::kAccessoryHeight,
                  SearchViewController::kAccessoryButtonWidth, SearchViewController::kAccessoryHeight);
}

ui::Rect ScreenRegions::EntryToolbar() const {
  // Only the toolbar's height is taken from the file; its position is pinned to the window's
  // bottom.
  const double height = entry_.Frame("uToolbar").Height();
  return ui::Rect(0, kHeight - height, kWidth, height);
}

std::vector<std::string> ScreenRegions::EntryToolbarButtons() const {
  std::vector<std::string> outlets;
  for (const auto& item : entry_.View("uToolbar").at("items")) {
    if (item.contains("system")) continue;  // the flexible spaces between the buttons
    // An item without an outlet still counts, and shows up as an empty string.
    outlets.push_back(item.value("outlet", std::string()));
  }
  return outlets;
}

std::size_t ScreenRegions::EntryToolbarButtonCount() const { return EntryToolbarButtons().size(); }

std::size_t ScreenRegions::EntryToolbarButtonIndex(const std::string& outlet) const {
  const auto outlets = EntryToolbarButtons();
  // With duplicate outlets, the first one in file order wins.
  const auto it = std::find(outlets.begin(), outlets.end(), outlet);
  if (it == outlets.end()) throw std::out_of_range("the entry page's toolbar has no " + outlet);
  return static_cast<std::size_t>(it - outlets.begin());
}

ui::Rect ScreenRegions::FirstListRow() const {
  const ui::Rect table = lists_.Frame("uFavorateTable");
  // The height is read from the table's rowHeight attribute; at() throws when either key is
  // absent.
  return ui::Rect(0, table.MinY(), kWidth, lists_.View("uFavorateTable").at("rowHeight").get<double>());
}

}  // namespace maintest
