#pragma once
// Static text helpers that every subsystem uses: language codes and language detection.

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

  // The entry page chooses this pattern together with its note text; until then it matches nothing.
  static constexpr std::u16string_view kMatchPattern = u"(?!)";
};

}  // namespace uydict
