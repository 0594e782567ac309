#pragma once
// A font is a family name and a size in points; the renderer resolves the family through
// fontconfig. The system font's family is a setting, so that the application and the renderer
// agree on it and tests can see which font a view got.

#include <string>
#include <string_view>

namespace ui {

class Font {
 public:
  Font() = default;
  Font(std::u16string family, double size) : family_(std::move(family)), size_(size) {}

  static Font Named(std::u16string_view family, double size) {
    return Font(std::u16string(family), size);
  }
  static Font System(double size);

  static const std::u16string& SystemFamilyName();
  static void SetSystemFamilyName(std::u16string family);

  const std::u16string& FamilyName() const { return family_; }
  double PointSize() const { return size_; }
  Font WithSize(double size) const;

  friend bool operator==(const Font&, const Font&) = default;

 private:
  std::u16string family_;
  double size_ = 0;
};

}  // namespace ui
