#pragma once
// The glyphs a text block drew, kept in rows of device pixels, so that a block painted again at
// the same scale and the same place within a pixel (a scrolled frame, a caret's blink, a screen
// that stayed) is laid down from its rows, one composite a row, instead of being drawn glyph by
// glyph. A block is kept from its second paint on, so that a text painted once, or changed on
// every frame, costs no more than it did. Rows go with the layout that drew them, and the least
// recently used go first once they pass a budget of memory.
//
// A row is kept in one of two forms. Where the painter knows the solid colour that lies under the
// text (its backdrop), as finished pixels: the text drawn over that colour, copied in as they
// stand, so a screenful of text costs a copy of its pixels rather than the blending of each.
// Elsewhere as a mask of coverage, through which the text's colour is laid down (a shadow and
// the text above it, or a text over a picture); a block with colour glyphs (emoji), which
// coverage cannot hold, is then not kept.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

using cairo_t = struct _cairo;

namespace render {

class GlyphTiles {
 public:
  // What one block is: the layout it belongs to (an id from NewLayout), its place in it and its
  // pango serial (a block laid out again is another), and the box its ink covers, in points from
  // its top left.
  struct Block {
    std::uint64_t layout = 0;
    std::size_t index = 0;
    unsigned serial = 0;
    ui::Rect ink;
  };
  // Draws the block's glyphs where Paint was asked to put them, in the source set on the
  // context: those of the lines that meet [top, bottom), in points from the block's top.
  using DrawLines = std::function<void(cairo_t*, double top, double bottom)>;

  // The solid colour known to lie under all of a region (user space) where the text is painted,
  // if one is.
  using Backdrop = std::function<std::optional<ui::Color>(const ui::Rect& region)>;

  // Paints the block with its top left at `topLeft` (user space) in `color`, from its rows,
  // drawing those that the painted area needs and that are not kept yet; `backdrop` (if any) is
  // asked about the area the rows cover. False when the caller is to draw it: its first paint, a
  // transform that is not one scale for both axes, or a block too wide to keep.
  static bool Paint(cairo_t* cr, const Block& block, ui::Point topLeft, const ui::Color& color,
                    const Backdrop& backdrop, const DrawLines& draw);

  // An id for a new layout's blocks, and the end of that layout (its rows go).
  static std::uint64_t NewLayout();
  static void Forget(std::uint64_t layout);

  // What tests count: rows drawn so far (of them, rows of finished pixels), and the bytes the
  // rows now keep.
  static std::uint64_t RowsDrawn();
  static std::uint64_t FinishedRowsDrawn();
  static std::size_t BytesKept();
  // The budget (bytes) past which the least recently used rows go; returns the one before.
  static std::size_t SetBudget(std::size_t bytes);

  // The height of a row, in device pixels.
  static constexpr int kRowHeight = 256;
  // How far drawn glyphs may pass the ink box pango gives them, in points at a scale of 1 or
  // more (they are placed at whole pixels, and antialiased): what may lie under a text is
  // looked for that much around its ink.
  static constexpr double kInkSlack = 2;
};

}  // namespace render
