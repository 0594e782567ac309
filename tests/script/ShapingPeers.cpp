/*
 * Runs text through GNU FriBidi and ICU so the tests can compare the converter's shaping with
 * them. The FriBidi path computes bidi and bracket types, then resolves levels on a right-to-left
 * paragraph. It then finds joining types, joins and shapes in place, and finally drops U+FEFF
 * fillers. The ICU path shapes letters in logical order and lets the length grow or shrink. Each
 * path throws std::runtime_error when its library reports failure.
 */
#include "tests/script/ShapingPeers.h"

#include <fribidi.h>
#include <unicode/ushape.h>

#include <stdexcept>
#include <vector>

namespace uydict::testing {

std::u16string FriBidiShape(std::u16string_view text) {
  std::vector<FriBidiChar> chars(text.begin(), text.end());
  const auto length = static_cast<FriBidiStrIndex>(chars.size());
  std::vector<FriBidiCharType> types(chars.size());
  std::vector<FriBidiBracketType> brackets(chars.size());
  std::vector<FriBidiLevel> levels(chars.size());
  std::vector<FriBidiArabicProp> joining(chars.size());
  fribidi_get_bidi_types(chars.data(), length, types.data());
  fribidi_get_bracket_types(chars.data(), length, types.data(), brackets.data());
  FriBidiParType direction = FRIBIDI_PAR_RTL;
  if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction,
                                          levels.data()) == 0) {
    throw std::runtime_error("fribidi could not resolve levels");
  }
  fribidi_get_joining_types(chars.data(), length, joining.data());
  fribidi_join_arabic(types.data(), length, levels.data(), joining.data());
  fribidi_shape(FRIBIDI_FLAGS_ARABIC, levels.data(), length, joining.data(), chars.data());
  std::u16string out;
  for (FriBidiChar c : chars) {
    if (c != 0xFEFF) out.push_back(static_cast<char16_t>(c));
  }
  return out;
}

std::u16string IcuShape(std::u16string_view text) {
  // One spare unit beyond the input length. The buffer is cut back to the length ICU returns.
  std::u16string out(text.size() + 1, u'\0');
  UErrorCode status = U_ZERO_ERROR;
  const int32_t length = u_shapeArabic(
      text.data(), static_cast<int32_t>(text.size()), out.data(), static_cast<int32_t>(out.size()),
      U_SHAPE_LETTERS_SHAPE | U_SHAPE_TEXT_DIRECTION_LOGICAL | U_SHAPE_LENGTH_GROW_SHRINK, &status);
  if (U_FAILURE(status)) throw std::runtime_error(u_errorName(status));
  out.resize(static_cast<std::size_t>(length));
  return out;
}

}  // namespace uydict::testing
