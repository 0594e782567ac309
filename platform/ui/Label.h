#pragma once
// A view that shows a text in one font and colour. Like the phone's it takes no touches unless
// told to; its defaults are the system font at 17 points, black, left aligned, one line cut at
// the tail, not opaque, no shadow (offset (0, -1) once a shadow colour is set). Each paragraph of
// its text is laid out in the direction of its first strong character, and the lines are centred
// vertically in its bounds; sizes come from the installed text measurement. It keeps its text as
// measured, as a text box does (a KeptMeasurement): painted and fitted, it is laid out again only
// when its text, its style or the size it is laid out in changes.

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/KeptMeasurement.h"
#include "platform/ui/LineBreakMode.h"
#include "platform/ui/TextAlignment.h"
#include "platform/ui/TextStyle.h"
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
  ui::LineBreakMode LineBreakMode() const { return lineBreakMode_; }
  void SetLineBreakMode(ui::LineBreakMode mode);
  // A one-line label that adjusts its font size to fit its width draws its text in a smaller size
  // when the text is wider than its bounds, down to the minimum font size (0: down to 1 point).
  bool AdjustsFontSizeToFitWidth() const { return adjustsFontSizeToFitWidth_; }
  void SetAdjustsFontSizeToFitWidth(bool adjusts);
  double MinimumFontSize() const { return minimumFontSize_; }
  void SetMinimumFontSize(double size);
  const std::optional<Color>& ShadowColor() const { return shadowColor_; }
  void SetShadowColor(std::optional<Color> color);
  const Size& ShadowOffset() const { return shadowOffset_; }
  void SetShadowOffset(const Size& offset);

  // The style the text is drawn with in bounds of this size: the font it shrinks to when it
  // adjusts its size, wrapped within the width and, with unlimited lines, cut at the height.
  // Kept for the bounds last asked about, so that a label that shrinks its font measures to find
  // it only when its text, its style or its bounds change.
  TextStyle TextStyleIn(const Size& bounds) const;
  // The text's size in the label's font within the width of `size` (0 or less: no limit), with
  // as many lines as the label allows; its height is not limited. An empty text needs none.
  Size SizeThatFits(const Size& size) const override;
  // The text as it is drawn in bounds of this size (under TextStyleIn(bounds)), kept: the text
  // laid out for SizeThatFits at the same width serves where the bounds show all its lines.
  const MeasuredText& MeasuredIn(const Size& bounds) const;

 private:
  // What the style is made of changed: the fitted one goes.
  void StyleChanged();
  // The style in bounds of this size in the label's own font.
  TextStyle StyleIn(const Size& bounds) const;
  const TextStyle& FittedStyleIn(const Size& bounds) const;

  std::u16string text_;
  ui::Font font_;
  Color textColor_ = Color::Black();
  ui::TextAlignment alignment_ = ui::TextAlignment::Left;
  int numberOfLines_ = 1;
  ui::LineBreakMode lineBreakMode_ = ui::LineBreakMode::TruncateTail;
  bool adjustsFontSizeToFitWidth_ = false;
  double minimumFontSize_ = 0;
  std::optional<Color> shadowColor_;
  Size shadowOffset_{0, -1};

  KeptMeasurement measured_;
  // TextStyleIn of the bounds last asked about, as the measurement it was measured by found it,
  // while nothing else it depends on changed.
  struct Fitted {
    Size bounds;
    std::shared_ptr<TextMeasurement> by;
    TextStyle style;
  };
  mutable std::optional<Fitted> fittedStyle_;
};

}  // namespace ui
