/*
 * Keeps the system font's family in one function-local static that System, SystemFamilyName and
 * SetSystemFamilyName share.
 */
#include "platform/ui/Font.h"

namespace ui {

namespace {
std::u16string& SystemFamily() {
  static std::u16string family = u"DejaVu Sans";
  return family;
}
}  // namespace

Font Font::System(double size) { return Font(SystemFamily(), size); }

const std::u16string& Font::SystemFamilyName() { return SystemFamily(); }

void Font::SetSystemFamilyName(std::u16string family) { SystemFamily() = std::move(family); }

// Copies the family and changes only the size.
Font Font::WithSize(double size) const {
  Font font = *this;
  font.size_ = size;
  return font;
}

}  // namespace ui
