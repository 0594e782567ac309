#include "tests/main/ScreenRegions.h"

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
  return ui::Rect(0, kHeight - ui::TabBar::kHeight, kWidth, ui::TabBar::kHeight);
}

ui::Point ScreenRegions::TabCentre(std::size_t index) const {
  const double width = kWidth / static_cast<double>(kTabCount);
  return ui::Point{width * (static_cast<double>(index) + 0.5), TabBar().MidY()};
}

ui::Rect ScreenRegions::SearchField() const { return search_.Frame("uKeyword"); }

ui::Rect ScreenRegions::CurrentDictionaryLabel() const { return search_.Frame("uCurrentDictLabel"); }

ui::Rect ScreenRegions::FirstResultRow() const {
  const ui::Rect table = search_.Frame("uSearchResultTable");
  return ui::Rect(0, table.MinY(), kWidth, uydict::SearchViewController::kResultRowHeight);
}

ui::Rect ScreenRegions::Results(double bottom) const {
  const ui::Rect table = search_.Frame("uSearchResultTable");
  return ui::Rect(0, table.MinY(), kWidth, bottom - table.MinY());
}

ui::Point ScreenRegions::AccessorySwitchButton() const {
  using uydict::SearchViewController;
  return ui::Point{SearchViewController::kAccessoryButtonWidth / 2,
                   kHeight - SearchViewController::kAccessoryHeight / 2};
}

ui::Rect ScreenRegions::EntryToolbar() const {
  const double height = entry_.Frame("uToolbar").Height();
  return ui::Rect(0, kHeight - height, kWidth, height);
}

ui::Rect ScreenRegions::FirstListRow() const {
  const ui::Rect table = lists_.Frame("uFavorateTable");
  return ui::Rect(0, table.MinY(), kWidth, lists_.View("uFavorateTable").at("rowHeight").get<double>());
}

}  // namespace maintest
