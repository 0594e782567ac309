#pragma once
// A text laid out by pango under a ui::TextStyle: the one layout that both measures a text and
// draws it, so that the size a label fits to is the size it draws, and the carets and selections
// the text measurement gives are where the glyphs are.
//
// The text is drawn as given: automatic direction is off and the base direction is the style's
// (left to right unless it says otherwise), so presentation forms the application shaped itself
// stay as they are and only the bidirectional algorithm reorders runs of the other direction;
// alignment is taken literally (right means right; natural follows the base direction). The
// family falls back to the system font, the application's font and then the Chinese fallback for
// what it lacks.
//
// Truncating line-break modes cut with an ellipsis (per paragraph, as pango does); the others
// leave out the lines past the limit, unmarked.

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/TextRange.h"
#include "platform/ui/TextStyle.h"

using PangoLayout = struct _PangoLayout;
using cairo_t = struct _cairo;

namespace render {

class TextLayout {
 public:
  TextLayout(std::u16string_view text, const ui::TextStyle& style);
  ~TextLayout();
  TextLayout(const TextLayout&) = delete;
  TextLayout& operator=(const TextLayout&) = delete;

  // The text's size in points: the widest shown line's logical width (ink that leans outside,
  // such as an italic's overhang, is not counted) and the height of the lines shown.
  ui::Size Size() const;
  // The lines shown.
  int LineCount() const { return shownLines_; }
  // Draws with the layout's top left at origin (in the context's user space, points).
  void Draw(cairo_t* cr, ui::Point origin, const ui::Color& color) const;
  // Underlines a range of the text (UTF-16) with a single line in the text's colour.
  void Underline(ui::TextRange range);

  // The size the text needs under the style, as Size() would give it.
  static ui::Size Measure(std::u16string_view text, const ui::TextStyle& style);

  // Between the text's UTF-16 indices and the UTF-8 byte offsets pango speaks: an index inside a
  // surrogate pair is the pair's start, indices past the end are the end.
  std::size_t Utf16Length() const { return bytes_.size() - 1; }
  int ByteIndex(std::size_t index) const;
  std::size_t Utf16Index(int byteIndex) const;

  PangoLayout* Get() const { return layout_; }

 private:
  PangoLayout* layout_;
  std::vector<int> bytes_;  // the byte offset of each UTF-16 index, the end included
  int shownLines_ = 0;
  double shownHeight_ = 0;  // of the lines shown, in points
  bool cropped_ = false;
};

}  // namespace render
