/*
 * Asks ICU for the base direction of a UTF-16 text and maps it onto WritingDirection.
 */
#include "platform/ui/WritingDirection.h"

#include <unicode/ubidi.h>

namespace ui {

WritingDirection FirstStrongDirection(std::u16string_view text) {
  const UBiDiDirection direction =
      ubidi_getBaseDirection(reinterpret_cast<const UChar*>(text.data()),
                             static_cast<int32_t>(text.size()));
  switch (direction) {
    case UBIDI_RTL:
      return WritingDirection::RightToLeft;
    case UBIDI_LTR:
      return WritingDirection::LeftToRight;
    // ICU reports a text without strong characters as neutral, and that becomes Natural here.
    default:
      return WritingDirection::Natural;
  }
}

}  // namespace ui
