/*
 * Classifies text and converts it for display according to the current DisplayScript mode.
 * Language codes become numbers through a linear scan of kLanguageCodes, and DetectLanguage infers
 * a number from the characters themselves. Localize and ConvertForDisplay read the mode on every
 * call and route text through the shared converter, so a mode change takes effect on the next
 * call.
 */
#include "script/TextUtil.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <memory>

#include "platform/ns/Text.h"
#include "script/DisplayScript.h"
#include "script/Error.h"
#include "script/LanguageCodes.h"

namespace uydict {

// An unknown code throws Error rather than returning a default, so callers must pass a code listed
// in kLanguageCodes.
int TextUtil::ParseLanguageCode(std::u16string_view code) {
  for (const auto& entry : kLanguageCodes) {
    if (code == entry.code) return entry.number;
  }
  throw Error("Unknown language code \"" + ns::Utf16ToUtf8(code) + "\"");
}

bool TextUtil::IsSecondaryLanguageCode(std::u16string_view code) {
  for (const auto& entry : kLanguageCodes) {
    // Only entries numbered 1 or 5 count, and a code missing from the table gives false.
    if ((entry.number == 1 || entry.number == 5) && code == entry.code) return true;
  }
  return false;
}

int TextUtil::DetectLanguage(std::u16string_view text) {
  // The ideograph pass runs over the whole text first: mixed text is Chinese.
  for (char16_t c : text) {
    if (c >= 0x4E00 && c <= 0x9FFF) return 2;
  }
  // Any character whose high byte is 0x06 (U+0600 to U+06FF) gives 0; for example, "salam" has
  // none and returns 1.
  for (char16_t c : text) {
    if ((c >> 8) == 0x06) return 0;
  }
  return 1;
}

bool TextUtil::IsPrimaryLanguage(int lang) { return lang == 0; }

bool TextUtil::MatchesPattern(std::u16string_view text) {
  // The compiled pattern is immutable; each call gets its own matcher.
  static const std::unique_ptr<icu::RegexPattern> pattern = [] {
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError;
    std::unique_ptr<icu::RegexPattern> p(icu::RegexPattern::compile(
        icu::UnicodeString(false, kMatchPattern.data(), static_cast<int32_t>(kMatchPattern.size())),
        0, parseError, status));
    // A pattern that fails to compile stays null for the life of the process, so every later call
    // returns false.
    return U_SUCCESS(status) ? std::move(p) : nullptr;
  }();
  if (!pattern) return false;
  UErrorCode status = U_ZERO_ERROR;
  icu::UnicodeString input(false, text.data(), static_cast<int32_t>(text.size()));
  std::unique_ptr<icu::RegexMatcher> matcher(pattern->matcher(input, status));
  if (U_FAILURE(status)) return false;
  const bool found = matcher->find(status) != 0;
  return U_SUCCESS(status) && found;
}

bool TextUtil::IsRightToLeft(int lang) {
  const int mode = DisplayScript::Mode();
  // Language 0 is right-to-left only in ShapedArabic mode, and any other language only when it is
  // 3.
  return lang == 0 ? mode == DisplayScript::ShapedArabic : lang == 3;
}

std::u16string TextUtil::Localize(std::u16string_view text) {
  const ScriptConverter& converter = DisplayScript::Converter();
  switch (DisplayScript::Mode()) {
    case DisplayScript::ShapedArabic: {
      // Screens convert some texts again (segment titles on every appearance, sheet buttons when
      // a sheet is restyled): a text that already carries the mark keeps that one mark.
      if (text.starts_with(kLocalizePrefix)) text.remove_prefix(kLocalizePrefix.size());
      std::u16string out(kLocalizePrefix);
      out += converter.ShapeArabic(text);
      return out;
    }
    case DisplayScript::Latin:
      return converter.ArabicToLatin(text);
    case DisplayScript::Cyrillic:
      return converter.ArabicToCyrillic(text);
    default:
      return std::u16string(text);
  }
}

std::u16string TextUtil::ConvertForDisplay(std::u16string_view text) {
  if (DisplayScript::Mode() == DisplayScript::ShapedArabic) {
    // Unlike Localize, this adds no prefix and returns the shaped characters reversed.
    return DisplayScript::Converter().ShapeForDisplay(text);
  }
  return Localize(text);
}

}  // namespace uydict
