// Keyboard remaps, legacy single-byte encodings and character tests of ScriptConverter.

#include "script/ScriptConverter.h"

namespace uydict {

std::u16string ScriptConverter::RemapArabicLettersA(std::u16string_view text) const {
  return Remap(text, remapTableA_);
}

std::u16string ScriptConverter::RemapArabicLettersB(std::u16string_view text) const {
  return Remap(text, remapTableB_);
}

std::u16string ScriptConverter::Remap(std::u16string_view text, const CharMap& table) const {
  std::u16string replaced;
  replaced.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    // Collapsed before the table pass, so the pair's two letters are then remapped like any
    // others.
    if (text.substr(i, RemapFindText.size()) == RemapFindText) {
      replaced.append(RemapReplaceText);
      i += RemapFindText.size();
    } else {
      replaced.push_back(text[i++]);
    }
  }
  for (char16_t& c : replaced) {
    // ByArabicCode gives 0 outside the Arabic block and for unlisted letters, which stay as they
    // are unless they are braces.
    if (const char16_t letter = ByArabicCode(table, c); letter != 0) {
      c = letter;
    } else if (c == u'{') {
      c = OpenGuillemet;
    } else if (c == u'}') {
      c = CloseGuillemet;
    }
  }
  return replaced;
}

std::u16string ScriptConverter::LegacyAToUnicode(std::u16string_view text) const {
  return Decode(text, legacyTableA_);
}

std::u16string ScriptConverter::LegacyBToUnicode(std::u16string_view text) const {
  return Decode(text, legacyTableB_);
}

std::u16string ScriptConverter::LegacyAToUnicodeLines(std::u16string_view text) const {
  return DecodeLines(text, legacyTableA_);
}

std::u16string ScriptConverter::LegacyBToUnicodeLines(std::u16string_view text) const {
  return DecodeLines(text, legacyTableB_);
}

std::u16string ScriptConverter::Decode(std::u16string_view text, const LegacyTable& table) {
  std::u16string out;
  out.reserve(text.size() * 2);
  for (char16_t c : text) {
    // Codes from 128 up, and rows whose first letter is 0, are copied; a row with a second letter
    // turns one code into two, hence the doubled reserve.
    if (c < table.size() && table[c][0] != 0) {
      out.push_back(table[c][0]);
      if (table[c][1] != 0) out.push_back(table[c][1]);
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::u16string ScriptConverter::DecodeLines(std::u16string_view text, const LegacyTable& table) {
  // The legacy texts are stored in visual order, so each decoded line is turned around.
  std::u16string out;
  out.reserve(text.size() * 2);
  std::size_t start = 0;
  while (true) {
    // With no newline left, end is npos and end − start is so large that substr takes the rest.
    const std::size_t end = text.find(u'\n', start);
    const std::u16string line = Decode(text.substr(start, end - start), table);
    // Reversed after decoding, so the two letters of a two-letter row also come out swapped.
    out.append(line.rbegin(), line.rend());
    if (end == std::u16string_view::npos) break;
    // Only between lines: n newlines give n + 1 reversed lines, and a trailing newline ends with
    // an empty one.
    out.append(LegacyLineSeparator);
    start = end + 1;
  }
  return out;
}

std::u16string ScriptConverter::NormalizeArabicPunctuation(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& c : out) {
    // Each character is changed once, so the two parenthesis cases swap ( and ) instead of undoing
    // each other.
    switch (c) {
      case u'\u0647': c = u'\u06BE'; break;
      case OpenDoubleQuote:
      case CloseDoubleQuote: c = u'"'; break;
      case u')': c = u'('; break;
      case u'(': c = u')'; break;
      default: break;
    }
  }
  return out;
}

// True for all of U+0600–U+06FF, whose high byte is 0x06.
bool ScriptConverter::IsArabicBlock(char16_t c) { return (c >> 8) == 0x06; }

bool ScriptConverter::IsKeyboardLetter(char16_t c) const {
  // A letter with no key gives 0, which is neither an ASCII letter nor '/', so the result is
  // false.
  const char16_t key = ByArabicCode(arabicToKeyMap_, c);
  return IsAsciiLetter(key) || key == u'/';
}

char16_t ScriptConverter::ArabicToKeyChar(char16_t c) const {
  // Inside the block an unmapped letter gives 0; outside it the character is returned unchanged.
  return c >= ArabicFirst && c <= ArabicLast ? ByArabicCode(arabicToKeyMap_, c) : c;
}

char16_t ScriptConverter::KeyCharToArabic(char16_t c) const {
  return c < keyToArabicMap_.size() && keyToArabicMap_[c] != 0 ? keyToArabicMap_[c] : c;
}

bool ScriptConverter::IsVowelKey(char16_t c) {
  // The keys that type a vowel letter, except E, which types ې as e does.
  constexpr std::u16string_view kVowelKeys = u"KOUVefghouv";
  return kVowelKeys.find(c) != std::u16string_view::npos;
}

}  // namespace uydict
