#pragma once
// A text as the installed measurement laid it out, kept for a view that shows it (a label, a text
// box): every question of its geometry and its painting reads it, and it is laid out again only
// when the text, the style or the measurement changed; after edits (TextEdited) the measurement
// may keep what it measured of the paragraphs they left alone. An underline is given to the kept
// text, which draws it without laying anything out.

#include <memory>
#include <optional>
#include <string_view>

#include "platform/ui/MeasuredText.h"
#include "platform/ui/TextMeasurement.h"
#include "platform/ui/TextRange.h"
#include "platform/ui/TextStyle.h"

namespace ui {

class KeptMeasurement {
 public:
  // The text changed otherwise than by edits: it is laid out anew.
  void TextReplaced();
  // An edit of the text, merged with those since it was last laid out.
  void TextEdited(TextMeasurement::Edit edit);

  // The text laid out under the style, underlined in a range (none: nothing).
  const MeasuredText& Get(std::u16string_view text, const TextStyle& style,
                          const std::optional<TextRange>& underline = std::nullopt) const;
  // The kept text if it is the current text laid out under exactly this style by the installed
  // measurement (null otherwise); lays nothing out.
  const MeasuredText* KeptUnder(const TextStyle& style) const;

 private:
  mutable std::unique_ptr<MeasuredText> measured_;
  mutable std::shared_ptr<TextMeasurement> measuredBy_;
  mutable TextStyle measuredStyle_;
  mutable std::optional<TextRange> underline_;
  // Whether the text changed since; its edits merged into one, while the measurement may keep
  // what they left alone (none: the text changed otherwise).
  mutable bool textChanged_ = false;
  mutable std::optional<TextMeasurement::Edit> edit_;
};

}  // namespace ui
