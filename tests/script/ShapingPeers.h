#pragma once
// Independent shapers that the converter's shaping is checked against: GNU FriBidi and ICU.
// Both take and give logical order, like ScriptConverter::ShapeArabic.

#include <string>
#include <string_view>

namespace uydict::testing {

// FriBidi fills the place of the alef it folds into a lam-alef ligature with U+FEFF; the filler is
// dropped here so that the result lines up with ours.
std::u16string FriBidiShape(std::u16string_view text);
std::u16string IcuShape(std::u16string_view text);

}  // namespace uydict::testing
