#pragma once
// A view that shows a text in one font and colour. Like the phone's it takes no touches unless
// told to; its defaults are the system font at 17 points, black, left aligned, one line, no
// shadow (offset (0, -1) once a shadow colour is set).

#include <optional>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextAlignment.h"
#include "platform/ui/View.h"

namespace ui {

class Label : public View {
 public:
  Label();
  explicit Label(const Rect& frame);

  const std::u16string& Text() const { return text_; }
  void SetText(std::u16string text);
  const ui::Font& Font() const { return font_; }
  void SetFont(ui::Font font);
  const Color& TextColor() const { return textColor_; }
  void SetTextColor(const Color& color);
  ui::TextAlignment TextAlignment() const { return alignment_; }
  void SetTextAlignment(ui::TextAlignment alignment);
  // 0: as many lines as the text needs.
  int NumberOfLines() const { return numberOfLines_; }
  void SetNumberOfLines(int lines);
  const std::optional<Color>& ShadowColor() const { return shadowColor_; }
  void SetShadowColor(std::optional<Color> color);
  const Size& ShadowOffset() const { return shadowOffset_; }
  void SetShadowOffset(const Size& offset);

 private:
  std::u16string text_;
  ui::Font font_;
  Color textColor_ = Color::Black();
  ui::TextAlignment alignment_ = ui::TextAlignment::Left;
  int numberOfLines_ = 1;
  std::optional<Color> shadowColor_;
  Size shadowOffset_{0, -1};
};

}  // namespace ui
