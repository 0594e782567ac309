#pragma once
// How the edit menu's items are shared out among pages that each fit the room across the
// screen: all on one page when they fit; otherwise, in their order, as many as fit on each page
// beside its arrows: one at the end of every page but the last (to the next) and one at the
// start of every page but the first (back). An item too wide for a page of its own is narrowed
// to the room its page leaves.

#include <cstddef>
#include <vector>

namespace ui {

class MenuPages {
 public:
  struct Page {
    std::size_t first = 0;
    std::size_t end = 0;  // one past its last item
    bool back = false;
    bool next = false;
    // The widths its items are shown at, in order.
    std::vector<double> widths;
  };

  static std::vector<Page> Split(const std::vector<double>& widths, double arrow, double room);
};

}  // namespace ui
