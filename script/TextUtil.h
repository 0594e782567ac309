#pragma once
// Static text helpers that every subsystem uses: language codes, language detection, and the
// display conversion that every interface text passes through.

#include <string>
#include <string_view>

namespace uydict {

class TextUtil {
 public:
  TextUtil() = default;

  // The number of a two-letter code, compared exactly; anything else throws Error.
  static int ParseLanguageCode(std::u16string_view code);
  static bool IsSecondaryLanguageCode(std::u16string_view code);
  // 2 for any CJK ideograph, else 0 for any character in U+0600-U+06FF, else 1.
  static int DetectLanguage(std::u16string_view text);
  static bool IsPrimaryLanguage(int lang);
  // Whether kMatchPattern finds a match anywhere in the text.
  static bool MatchesPattern(std::u16string_view text);

  // Whether a language is written right to left in the current display-script mode.
  static bool IsRightToLeft(int lang);
  // An interface text as the screens show it: in mode 1 shaped (logical order) after
  // kLocalizePrefix, in modes 2 and 3 transliterated, otherwise unchanged.
  static std::u16string Localize(std::u16string_view text);
  // A text of language 0 in visual order: in mode 1 shaped and reversed, without the prefix.
  static std::u16string ConvertForDisplay(std::u16string_view text);

  // The right-to-left mark: it starts every shaped interface text in the right-to-left direction
  // and, lying outside U+0600-U+06FF, does not make the text detect as language 0.
  static constexpr std::u16string_view kLocalizePrefix = u"\u200F";

  // The entry page chooses this pattern together with its note text; until then it matches nothing.
  static constexpr std::u16string_view kMatchPattern = u"(?!)";
};

}  // namespace uydict
