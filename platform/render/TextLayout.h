#pragma once
// A text laid out by pango in one font, alignment, width and line limit: the one layout that both
// measures a text and draws it, so that the size a label fits to is the size it draws.
//
// The text is drawn as given: automatic direction is off and the base direction is left to right,
// so presentation forms the application shaped itself stay as they are and only the bidirectional
// algorithm reorders right-to-left runs; alignment is taken literally (right means right). The
// family falls back to the system font and then to the Chinese fallback for what it lacks.

#include <string_view>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/TextAlignment.h"

using PangoLayout = struct _PangoLayout;
namespace ui {
class Label;
}
using cairo_t = struct _cairo;

namespace render {

class TextLayout {
 public:
  struct Options {
    ui::Font font;
    ui::TextAlignment alignment = ui::TextAlignment::Left;
    // 1: one line per paragraph, cut with an ellipsis; n > 1: wrapped to at most n lines per
    // paragraph; 0: wrapped, as many lines as maxHeight holds.
    int numberOfLines = 1;
    // Lines wrap (and are aligned) within this width; none (0 or less): one line per paragraph,
    // aligned to the widest line.
    double width = 0;
    // With numberOfLines 0: the lines that fit into this height, the last one cut with an
    // ellipsis (at least one line); none (0 or less): every line.
    double maxHeight = 0;
  };

  TextLayout(std::u16string_view text, const Options& options);
  ~TextLayout();
  TextLayout(const TextLayout&) = delete;
  TextLayout& operator=(const TextLayout&) = delete;

  // The text's size in points: the widest line's logical width (ink that leans outside, such as
  // an italic's overhang, is not counted) and the height of its lines.
  ui::Size Size() const;
  int LineCount() const;
  // Draws with the layout's top left at origin (in the context's user space, points).
  void Draw(cairo_t* cr, ui::Point origin, const ui::Color& color) const;

  // The size the text needs under these options, as Size() would give it.
  static ui::Size Measure(std::u16string_view text, const Options& options);

  // What a label draws its text with in bounds of this size: its font, alignment and lines,
  // wrapped within the width and, when its lines are unlimited, cut at the height.
  static Options ForLabel(const ui::Label& label, ui::Size bounds);
  // The size a label's text needs within `size` (a width or height of 0 or less: no limit), as a
  // label is sized to fit its text.
  static ui::Size LabelSizeThatFits(const ui::Label& label, ui::Size size);

  PangoLayout* Get() const { return layout_; }

 private:
  PangoLayout* layout_;
};

}  // namespace render
