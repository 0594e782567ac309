#pragma once
// The six language numbers and their two-letter codes. Metadata files and the first two letters of
// every dictionary Id use these codes; this is the one place they are written down.

#include <array>
#include <string_view>

namespace uydict {

struct LanguageCode {
  std::u16string_view code;
  int number;
};

// In the order in which ParseLanguageCode tests them, which gives the numbers 0, 2, 1, 3, 5, 4.
inline constexpr std::array<LanguageCode, 6> kLanguageCodes{{
    {u"ug", 0},  // Uyghur, the Arabic-script language of the dictionaries
    {u"zh", 2},  // Chinese
    {u"en", 1},  // English, the Latin-script language that stands for any other text
    {u"ar", 3},  // Arabic, a second right-to-left language
    {u"kk", 5},  // Kazakh
    {u"ru", 4},  // Russian
}};

inline constexpr int kLanguageUyghur = 0;
inline constexpr int kLanguageEnglish = 1;
inline constexpr int kLanguageChinese = 2;

}  // namespace uydict
