#pragma once
// What a person sees wrong on the screen as it stands: walks the view trees of the visible
// windows and reports every visible label, button or one-line field with a text that lies wholly
// or partly off the screen, lies under a bar or a view that is not its own (the tab bar, a
// toolbar, the strip of the main screen beside an open side, the accessory bar of the computer's
// keyboard), overlaps a sibling label, or whose text does not fit it (an ellipsis, lines left out,
// lines drawn beyond its frame, a field's text on more than one line) unless it is one that may
// shrink or cut its text. A frame is compared uncut with the screen and with what the views it
// lies in show of it: only a scroll view's cut is passed over (its rows scrolled out of it come
// back by scrolling); a label below the bottom, or past the side of a view that clips it, is
// reported. A screen that lies wholly off the screen (slid aside, pushed away) is not looked at.
// Text is measured as it is drawn, so the renderer's text measurement must be installed.
//
// While an alert or a sheet shows, only its window is looked at (it dims the rest). What lies
// under the on-screen keyboard is hidden by it, as on the phone, and so is what lies under an
// accessory view, unless it belongs to a bar: the phone's keyboard would have covered the bars.
// What the keyboard area hides must be able to come out from under it: a scroll view whose text
// or rows, scrolled as far as they go, still end under the area is reported, and so is the caret
// of the control being edited when it lies out of the control's view or under the area. The edit
// menu stands over the rest for a moment, so what it covers is hidden, but it must cover neither
// the rectangle it points at nor a one-line field's text.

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
