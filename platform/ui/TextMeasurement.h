#pragma once
// Text measurement: lays out a text under a style and answers what views need to know of it
// before it is drawn. The renderer installs the measurement that also draws (pango), so sizes,
// carets and selections match the pixels; without it (tests of the toolkit alone) a simple
// fixed-advance measurement stands in. Main thread only, like all UI work.
//
// Word boundaries do not depend on the fonts: they come from ICU's word break rules (with its
// dictionary for Chinese) here, whatever measurement is installed.

#include <memory>
#include <string_view>

#include "platform/ui/Geometry.h"
#include "platform/ui/MeasuredText.h"
#include "platform/ui/TextRange.h"
#include "platform/ui/TextStyle.h"

namespace ui {

class TextMeasurement {
 public:
  virtual ~TextMeasurement() = default;

  virtual std::unique_ptr<MeasuredText> Layout(std::u16string_view text,
                                               const TextStyle& style) const = 0;
  // The text after an edit, laid out under a style that differs from the one `previous` was
  // laid out under (by this measurement, for the text before the edit) at most in its
  // paragraphs' directions: a measurement that can keeps what it measured of the paragraphs the
  // edit left alone in their direction. The edit replaced `removed` units at `location` of the
  // earlier text with `inserted` units (a location past the end: no edit, the directions
  // changed). By default the text is laid out whole.
  struct Edit {
    std::size_t location = 0;
    std::size_t removed = 0;
    std::size_t inserted = 0;
  };
  virtual std::unique_ptr<MeasuredText> Relayout(std::unique_ptr<MeasuredText> previous,
                                                 std::u16string_view text, const TextStyle& style,
                                                 Edit edit) const;

  // The installed measurement (the fixed-advance one unless another was installed).
  static std::shared_ptr<TextMeasurement> Installed();
  // Installs a measurement (null: the fixed-advance one); returns the previous one.
  static std::shared_ptr<TextMeasurement> Install(std::shared_ptr<TextMeasurement> measurement);
  // The size of the text under the style, by the installed measurement.
  static ui::Size Measure(std::u16string_view text, const TextStyle& style);

  // The word at an index (UTF-16): the word that contains it, or the one that ends there when it
  // stands at a word's end; an empty range at the index when no word is there (space,
  // punctuation, an empty text). Indices past the end are taken as the end.
  static TextRange WordRangeAt(std::u16string_view text, std::size_t index);
};

}  // namespace ui
