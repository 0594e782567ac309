#pragma once
// A text laid out by pango under a ui::TextStyle: the one layout that both measures a text and
// draws it, so that the size a label fits to is the size it draws, and the carets and selections
// the text measurement gives are where the glyphs are.
//
// The text is drawn as given: automatic direction is off, so presentation forms the application
// shaped itself stay as they are and only the bidirectional algorithm reorders runs of the other
// direction. Each paragraph has the base direction the style resolves for it (its own, or its
// first strong character's). Wrapped within a width, each paragraph is laid out by a pango layout
// of its own (a block), which a text laid out again after an edit keeps where the edit left the
// paragraph alone; without a width, consecutive paragraphs of one direction share a block (their
// lines aligned to the widest). The blocks stand one below the other. Alignment
// is taken literally (right means right; natural follows the paragraph's direction). The family
// falls back to the system font, the application's font and then the Chinese fallback for what
// it lacks.
//
// Truncating line-break modes cut with an ellipsis (per paragraph, as pango does); the others
// leave out the lines past the limit, unmarked.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/render/GlyphTiles.h"
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/TextRange.h"
#include "platform/ui/TextStyle.h"

using PangoLayout = struct _PangoLayout;
using cairo_t = struct _cairo;

namespace render {

class TextLayout {
 public:
  // Paragraphs [start, end) of the text (UTF-16) in one direction, laid out by one pango layout
  // whose top is `top` points below the text's. The paragraph break before the next block
  // (ui::ParagraphBreaks) belongs to neither.
  struct Block {
    PangoLayout* layout = nullptr;
    std::size_t start = 0;
    std::size_t end = 0;
    double top = 0;
    int lines = 0;        // shown
    double height = 0;    // of the lines shown, in points
    bool cropped = false;  // lines past a limit left out
    std::vector<int> bytes;  // the byte offset of each UTF-16 index of the block, its end included
    ui::WritingDirection direction = ui::WritingDirection::LeftToRight;
    int width = 0;  // of its widest line shown, in pango units
    // Pango's count of the layout's changes when it was last seen laid out (BlocksLaidOut).
    mutable unsigned serial = 0;
    // Found when it is first drawn: the box its ink covers (points, from its top left), and
    // whether a font of it has colour glyphs, which a coverage mask cannot keep.
    mutable std::optional<ui::Rect> ink;
    mutable bool colourGlyphs = false;
  };

  TextLayout(std::u16string_view text, const ui::TextStyle& style);
  // The text after an edit, laid out under a style that differs from the one `previous` was
  // laid out under at most in its paragraphs' directions, taking over the blocks of `previous`
  // that the edit left whole (previous is left empty). The edit replaced `removed` UTF-16 units
  // at `location` of the earlier text with `inserted` units.
  struct Edit {
    std::size_t location = 0;
    std::size_t removed = 0;
    std::size_t inserted = 0;
  };
  TextLayout(std::u16string_view text, const ui::TextStyle& style, TextLayout& previous,
             Edit edit);
  ~TextLayout();
  TextLayout(const TextLayout&) = delete;
  TextLayout& operator=(const TextLayout&) = delete;

  // The text's size in points: the widest shown line's logical width (ink that leans outside,
  // such as an italic's overhang, is not counted) and the height of the lines shown.
  ui::Size Size() const;
  // The lines shown.
  int LineCount() const;
  // Draws with the layout's top left at origin (in the context's user space, points). A text
  // painted again as it was is laid down from the glyphs it kept (GlyphTiles), as finished
  // pixels where `backdrop` knows the colour under them.
  void Draw(cairo_t* cr, ui::Point origin, const ui::Color& color,
            const GlyphTiles::Backdrop& backdrop = {}) const;
  // The box the ink of the lines shown covers, in points from the layout's top left (the lines
  // a limit leaves out may add to it).
  ui::Rect InkBounds() const;
  // Underlines a range of the text (UTF-16) with a single line in the text's colour, in place of
  // the range underlined before (none: nothing). The underline is drawn over the laid-out lines
  // (at the font's underline position and thickness, as pango's own), so that it lays nothing out
  // again.
  void Underline(std::optional<ui::TextRange> range) { underline_ = range; }

  // The size the text needs under the style, as Size() would give it.
  static ui::Size Measure(std::u16string_view text, const ui::TextStyle& style);

  // The blocks that show lines, from the top; never none.
  const std::vector<Block>& Blocks() const { return blocks_; }
  // The block an index of the text (UTF-16) stands in, and the one at a height.
  const Block& BlockOf(std::size_t index) const;
  const Block& BlockAt(double y) const;
  // Between the text's UTF-16 indices and the UTF-8 byte offsets pango speaks within a block: an
  // index inside a surrogate pair is the pair's start, indices outside the block its nearer end.
  static int ByteIndex(const Block& block, std::size_t index);
  static std::size_t Utf16Index(const Block& block, int byteIndex);

  // A range of the text (UTF-16) on one of a block's shown lines: the line's top, bottom and
  // baseline within the block and the range's runs on it, left to right, in pango units (runs
  // that touch make one; a change of direction splits the range).
  struct RangeOnLine {
    int top = 0;
    int bottom = 0;
    int baseline = 0;
    std::vector<std::pair<int, int>> runs;
  };
  // The shown lines of the block that the range meets, from the top.
  static std::vector<RangeOnLine> RangeOnLines(const Block& block, ui::TextRange range);

  // The first block's pango layout.
  PangoLayout* Get() const { return blocks_.front().layout; }

  // How many pango layouts (blocks) were made so far, by all text layouts: what tests count.
  static std::uint64_t BlocksMade() { return made_; }
  // How many times pango laid a block out so far: the blocks made, and each block whose text or
  // attributes changed after it was made (pango lays it out again at the next question), as
  // seen when it is drawn or kept over an edit.
  static std::uint64_t BlocksLaidOut() { return made_ + changed_; }

 private:
  TextLayout(std::u16string_view text, const ui::TextStyle& style, TextLayout* previous,
             Edit edit);

  // Counts a block laid out again since it was last seen (its pango serial moved).
  static void Notice(const Block& block);
  // The underline on a block whose top left is at (left, top).
  void DrawUnderline(cairo_t* cr, const Block& block, double left, double top) const;
  // The glyphs of a block whose top left is at (left, top), of the lines that meet [from, to)
  // (points from the block's top).
  static void DrawLines(cairo_t* cr, const Block& block, double left, double top, double from,
                        double to);
  // Draws a block from what was kept of its glyphs (GlyphTiles); false where it is to be drawn.
  bool DrawKept(cairo_t* cr, std::size_t index, ui::Point topLeft, const ui::Color& color,
                const GlyphTiles::Backdrop& backdrop) const;
  // Finds a block's ink box and colour glyphs, the first time they are asked for.
  static void FindInk(const Block& block);

  ui::TextStyle style_;
  std::vector<Block> blocks_;
  std::uint64_t id_;  // of this layout's kept glyphs
  std::optional<ui::TextRange> underline_;
  static std::uint64_t made_;
  static std::uint64_t changed_;
};

}  // namespace render
