// Cyrillic transliteration of ScriptConverter, both ways.

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "script/ScriptConverter.h"

namespace uydict {
namespace {

constexpr char16_t kDoubleQuote = u'"';
constexpr char16_t kYa = u'\u044F';  // я: what ي ا becomes
constexpr char16_t kYu = u'\u044E';  // ю: what ي ۇ becomes

// Compacts in place: each match of find, two units in both calls here, becomes one unit, so the
// write index never passes the read index.
void ReplaceAll(std::u16string& text, std::u16string_view find, char16_t replacement) {
  std::size_t out = 0;
  for (std::size_t i = 0; i < text.size();) {
    if (text.compare(i, find.size(), find) == 0) {
      text[out++] = replacement;
      i += find.size();
    } else {
      text[out++] = text[i++];
    }
  }
  text.resize(out);
}

}  // namespace

std::u16string ScriptConverter::ArabicToCyrillic(std::u16string_view text) const {
  const char16_t yeh = latinToArabicMap_[u'y'];
  std::u16string letters(text);
  // Replaced before the letter pass, which would otherwise give two Cyrillic letters for each
  // pair.
  ReplaceAll(letters, std::u16string{yeh, latinToArabicMap_[u'a']}, kYa);
  ReplaceAll(letters, std::u16string{yeh, latinToArabicMap_[u'u']}, kYu);

  std::u16string out;
  out.reserve(letters.size());
  for (char16_t c : letters) {
    // CyrillicToArabic puts the carrier back before a vowel that starts a syllable.
    if (c == HamzaCarrier) continue;
    if (const char16_t cyrillic = ByArabicCode(arabicToCyrillicMap_, c); cyrillic != 0) {
      // The inverse holds code − CyrillicFirst, so the offset is added back.
      out.push_back(static_cast<char16_t>(cyrillic + CyrillicFirst));
    } else if (c == latinToArabicMap_[u'?']) {
      out.push_back(u'?');
    } else if (c == latinToArabicMap_[u',']) {
      out.push_back(u',');
    } else if (c == latinToArabicMap_[u';']) {
      out.push_back(u';');
    } else if (c == OpenGuillemet || c == CloseGuillemet) {
      out.push_back(kDoubleQuote);
    } else {
      out.push_back(c);
    }
  }
  // The root locale lower-cases the same on every machine.
  icu::UnicodeString lower(out.data(), static_cast<int32_t>(out.size()));
  // Lower-cases everything, including Latin letters that passed through.
  lower.toLower(icu::Locale::getRoot());
  const icu::UnicodeString& result = lower;
  return std::u16string(result.getBuffer(), static_cast<std::size_t>(result.length()));
}

std::u16string ScriptConverter::CyrillicToArabic(std::u16string_view text) const {
  const char16_t yeh = latinToArabicMap_[u'y'];
  std::u16string out;
  out.reserve(text.size() * 2);
  bool syllableStart = true;
  bool nextQuoteOpens = true;
  for (char16_t c : text) {
    if (c >= CyrillicFirst && c < CyrillicLast) {
      if (c == kYu || c == u'\u042E') {
        out += {yeh, latinToArabicMap_[u'u']};  // the flag keeps its value after ю
      } else if (c == kYa || c == u'\u042F') {
        out += {yeh, latinToArabicMap_[u'a']};
        // So a vowel right after я gets a hamza carrier.
        syllableStart = true;
      } else if (const char16_t a = cyrillicToArabicMap_[c - CyrillicFirst]; a != 0) {
        // A vowel that begins a syllable is written after the hamza carrier.
        if (IsArabicVowel(a)) {
          // The flag stays set after a vowel, so each vowel of a run gets its own carrier.
          if (syllableStart) out.push_back(HamzaCarrier);
          syllableStart = true;
        } else {
          syllableStart = false;
        }
        out.push_back(a);
      } else {
        // An unmapped Cyrillic code is copied and lets the next vowel start a syllable.
        out.push_back(c);
        syllableStart = true;
      }
      continue;
    }
    if (c == u',' || c == u';' || c == u'?') {
      // These take whatever the Latin map gives them, the same marks that ArabicToCyrillic turns
      // back.
      out.push_back(latinToArabicMap_[c]);
    } else if (const char16_t quote = ConvertQuote(c, nextQuoteOpens); quote != 0) {
      out.push_back(quote);
    } else {
      out.push_back(c);
    }
    // Spaces, digits and other non-Arabic characters start a new syllable; an Arabic character
    // passed through leaves the flag as it was.
    if (c < ArabicFirst || c > ArabicLast) syllableStart = true;
  }
  return out;
}

}  // namespace uydict
