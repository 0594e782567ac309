#pragma once
// Independent shapers that the converter's shaping is checked against: GNU FriBidi and ICU.
// Both take and give logical order, like ScriptConverter::ShapeArabic.

#include <string>
#include <string_view>

namespace uydict::testing {

// The letters whose joining and forms FriBidi, ICU and our tables agree on.
constexpr std::u16string_view kAgreedLetters =
    u"ابتجخدرزسشغفقكلمنويپچژگۆۇۈۋې";

inline bool OnlyAgreedLetters(std::u16string_view word) {
  return word.find_first_not_of(kAgreedLetters) == std::u16string_view::npos;
}

// FriBidi fills the place of the alef it folds into a lam-alef ligature with U+FEFF; the filler is
// dropped here so that the result lines up with ours.
std::u16string FriBidiShape(std::u16string_view text);
std::u16string IcuShape(std::u16string_view text);

}  // namespace uydict::testing
