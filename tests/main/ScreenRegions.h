#pragma once
// Where the application's screens show their parts in the window, in points, from the
// interface files of the built bundle: a tab's screen fills the window from its top edge down to
// the tab bar, the entry page fills the whole window with its toolbar at the bottom, and the
// computer's keyboard shows only the search screen's accessory bar, docked just above the tab bar.

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"
#include "tests/main/BundleLayout.h"

namespace maintest {

class ScreenRegions {
 public:
  static constexpr std::size_t kTabCount = 5;
  static constexpr std::size_t kSearchTab = 0;
  static constexpr std::size_t kHistoryTab = 1;
  static constexpr std::size_t kFavouritesTab = 2;

  explicit ScreenRegions(const std::filesystem::path& bundle);

  ui::Rect TabBar() const;
  ui::Point TabCentre(std::size_t index) const;

  // The search screen.
  ui::Rect SearchField() const;
  ui::Rect CurrentDictionaryLabel() const;
  ui::Rect FirstResultRow() const;
  ui::Rect AccessorySwitchButton() const;

  // The entry page's toolbar, and its buttons: how many, and where the one with the outlet
  // stands among them, left to right (std::out_of_range when none has it). In a picture the
  // buttons are its ink groups kToolbarButtonGap apart: wider than any gap inside a button's
  // image, narrower than the spaces between buttons.
  static constexpr double kToolbarButtonGap = 8;
  ui::Rect EntryToolbar() const;
  std::size_t EntryToolbarButtonCount() const;
  std::size_t EntryToolbarButtonIndex(const std::string& outlet) const;

  // The history's and the favourites' first row.
  ui::Rect FirstListRow() const;

 private:
  std::vector<std::string> EntryToolbarButtons() const;

  BundleLayout search_;
  BundleLayout lists_;
  BundleLayout entry_;
};

}  // namespace maintest
