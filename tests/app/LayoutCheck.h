#pragma once
// What a person sees wrong on the screen as it stands: walks the view trees of the visible
// windows and reports every visible label or button that lies partly outside the screen, lies
// under a bar or a view that is not its own (the tab bar, a toolbar, the strip of the main screen
// beside an open side, the accessory bar of the computer's keyboard), overlaps a sibling label,
// or whose text does not fit it (an ellipsis, lines left out, lines drawn beyond its frame) unless
// it is one that may shrink or cut its text. Text is measured as it is drawn, so the renderer's
// text measurement must be installed.
//
// While an alert or a sheet shows, only its window is looked at (it dims the rest). What lies
// under the on-screen keyboard is hidden by it, as on the phone, and so is what lies under an
// accessory view, unless it belongs to a bar: the phone's keyboard would have covered the bars.

#include <map>
#include <set>
#include <string>
#include <vector>

namespace ui {
class View;
}

namespace uydict::testing {

struct LayoutRules {
  // Names to report views by (their outlets); others go by their class.
  std::map<const ui::View*, std::string> names;
  // Labels whose text may shrink or be cut: what their screens say of them.
  std::set<const ui::View*> mayCut;
  // Subtrees that are out of view as a whole (the main screen slid aside for a side).
  std::set<const ui::View*> skipped;
};

// One line per fault: the screen, the view and its text, and what is wrong.
std::vector<std::string> LayoutFaults(const std::string& screen, const LayoutRules& rules);

}  // namespace uydict::testing
