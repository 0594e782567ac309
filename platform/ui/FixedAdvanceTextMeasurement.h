#pragma once
// The measurement that stands in when no renderer is installed (tests of the toolkit alone):
// every character (a surrogate pair is one) is half the font size wide and every line 1.2 times
// the font size tall; lines wrap at the last space that fits, or anywhere in a longer word. Runs
// of either direction stand in logical order; a paragraph's direction only resolves a natural
// alignment.

#include "platform/ui/TextMeasurement.h"

namespace ui {

class FixedAdvanceTextMeasurement : public TextMeasurement {
 public:
  static constexpr double kAdvance = 0.5;     // of the font size
  static constexpr double kLineHeight = 1.2;  // of the font size

  std::unique_ptr<MeasuredText> Layout(std::u16string_view text,
                                       const TextStyle& style) const override;

 private:
  class Laid;
};

}  // namespace ui
