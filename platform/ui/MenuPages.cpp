#include "platform/ui/MenuPages.h"

#include <algorithm>
#include <numeric>

namespace ui {

std::vector<MenuPages::Page> MenuPages::Split(const std::vector<double>& widths, double arrow,
                                              double room) {
  std::vector<Page> pages;
  std::size_t i = 0;
  while (i < widths.size()) {
    Page page;
    page.first = i;
    page.back = !pages.empty();
    double used = page.back ? arrow : 0;
    const double rest = std::accumulate(widths.begin() + static_cast<std::ptrdiff_t>(i), widths.end(), 0.0);
    if (used + rest <= room) {
      // The rest fits: the last page, with no arrow to a next one.
      page.widths.assign(widths.begin() + static_cast<std::ptrdiff_t>(i), widths.end());
      i = widths.size();
    } else {
      page.next = true;
      while (i < widths.size() && used + widths[i] + arrow <= room) {
        page.widths.push_back(widths[i]);
        used += widths[i];
        ++i;
      }
      if (page.widths.empty()) {
        // Too wide for any page: shown narrowed, alone. The last item needs no arrow after it.
        page.next = i + 1 < widths.size();
        const double left = room - used - (page.next ? arrow : 0);
        page.widths.push_back(std::max(0.0, std::min(widths[i], left)));
        ++i;
      }
    }
    page.end = i;
    pages.push_back(std::move(page));
  }
  return pages;
}

}  // namespace ui
