#pragma once
// Two small styling operations for toolbars and labels; no screen uses them yet.

namespace ui {
class Label;
class Toolbar;
}  // namespace ui

namespace uydict {

class UiStyleHelper {
 public:
  // Converts every item's title (none counts as empty) for display; in the shaped mode the
  // titles also take the shared label font.
  static void ConvertBarItems(ui::Toolbar& toolbar);
  // The slate text colour with a white shadow one point below.
  static void StyleLabel(ui::Label& label);
};

}  // namespace uydict
