#pragma once
// The converter between the Arabic script of the dictionary language and everything else the
// application needs: presentation forms for display, the Latin and Cyrillic alphabets, the keys of
// a Latin keyboard and two legacy single-byte encodings.
//
// Every conversion looks characters up by direct index (code minus a block start) in fixed tables
// that the constructor fills once; afterwards nothing writes them, so one instance may be read from
// any thread. Each call works on buffers of its own. Characters a table has no entry for, and
// characters outside a table's range, pass through unchanged.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "script/ArabicGlyphForms.h"

namespace uydict {

class ScriptConverter {
 public:
  static constexpr char16_t ArabicFirst = u'\u0600';
  static constexpr char16_t ArabicLast = u'\u06FF';
  static constexpr char16_t PresentationFirst = u'\uFB00';
  static constexpr char16_t PresentationLast = u'\uFEFF';  // excluded
  static constexpr char16_t CyrillicFirst = u'\u0400';
  static constexpr char16_t CyrillicLast = u'\u04FF';  // excluded
  static constexpr char16_t LetterChe = u'\u0686';
  static constexpr char16_t LetterGhain = u'\u063A';
  static constexpr char16_t LetterNg = u'\u06AD';
  static constexpr char16_t LetterSheen = u'\u0634';
  static constexpr char16_t LetterZhe = u'\u0698';
  static constexpr char16_t LamAlefIsolated = u'\uFEFB';
  static constexpr char16_t LamAlefFinal = u'\uFEFC';
  static constexpr char16_t HamzaCarrier = u'\u0626';
  static constexpr char16_t OpenGuillemet = u'\u00AB';
  static constexpr char16_t CloseGuillemet = u'\u00BB';
  static constexpr char16_t RightSingleQuote = u'\u2019';
  static constexpr char16_t OpenDoubleQuote = u'\u201C';
  static constexpr char16_t CloseDoubleQuote = u'\u201D';
  // Old layouts typed a stretched lam-alef (lam, two tatweels, alef); the remaps turn it back into
  // the plain pair so that shaping makes the ligature of it.
  static constexpr std::u16string_view RemapFindText = u"\u0644\u0640\u0640\u0627";
  static constexpr std::u16string_view RemapReplaceText = u"\u0644\u0627";

  static constexpr std::size_t ArabicMapSize = ArabicLast - ArabicFirst + 1;  // 256
  static constexpr std::size_t PresentationRows = PresentationLast - PresentationFirst;  // 1023
  static constexpr std::size_t RemapCount = 34;
  static constexpr std::size_t LegacyRows = 128;

  using CharMap = std::array<char16_t, 256>;
  using LetterPair = std::array<char16_t, 2>;  // second letter 0 when there is only one
  using PresentationTable = std::array<LetterPair, PresentationRows>;
  using LegacyTable = std::array<LetterPair, LegacyRows>;
  using GlyphFormTable = std::array<std::optional<ArabicGlyphForms>, 256>;

  ScriptConverter();

  // The tables, read-only. Maps indexed by Arabic code take code − ArabicFirst, the Cyrillic map
  // code − CyrillicFirst, the presentation table code − PresentationFirst.
  const CharMap& LatinToArabicMap() const { return latinToArabicMap_; }
  const CharMap& LatinToArabicVariantMap() const { return latinToArabicVariantMap_; }
  const CharMap& ArabicToLatinMap() const { return arabicToLatinMap_; }
  const CharMap& CyrillicToArabicMap() const { return cyrillicToArabicMap_; }
  // Holds the Cyrillic code − CyrillicFirst.
  const CharMap& ArabicToCyrillicMap() const { return arabicToCyrillicMap_; }
  const PresentationTable& PresentationFormLetters() const { return presentationFormLetters_; }
  const CharMap& KeyToArabicMap() const { return keyToArabicMap_; }
  const CharMap& ArabicToKeyMap() const { return arabicToKeyMap_; }
  const std::array<char16_t, RemapCount>& RemapKeys() const { return remapKeys_; }
  const std::array<int, RemapCount>& RemapIndexA() const { return remapIndexA_; }
  const CharMap& RemapTableA() const { return remapTableA_; }
  const std::array<int, RemapCount>& RemapIndexB() const { return remapIndexB_; }
  const CharMap& RemapTableB() const { return remapTableB_; }
  const LegacyTable& LegacyTableA() const { return legacyTableA_; }
  const LegacyTable& LegacyTableB() const { return legacyTableB_; }
  const GlyphFormTable& GlyphForms() const { return glyphForms_; }
  bool UseGuillemets() const { return useGuillemets_; }
  char16_t ProtectOpenMark() const { return protectOpenMark_; }
  char16_t ProtectCloseMark() const { return protectCloseMark_; }
  char16_t PlaceholderMark() const { return placeholderMark_; }

  // Presentation-form shaping, in logical order; lam followed by alef becomes one ligature.
  std::u16string ShapeArabic(std::u16string_view text) const;
  std::u16string UnshapePresentationForms(std::u16string_view text) const;
  // Code units in reverse order; surrogate pairs and marks are not kept together.
  static std::u16string ReverseChars(std::u16string_view text);
  std::u16string ShapeForDisplay(std::u16string_view text) const;

  // Latin and Cyrillic transliteration.
  std::u16string ArabicToLatin(std::u16string_view text) const;
  std::u16string ArabicToLatinVariant(std::u16string_view text) const;
  std::u16string ArabicToCyrillic(std::u16string_view text) const;
  std::u16string CyrillicToArabic(std::u16string_view text) const;
  std::u16string LatinToArabicCore(std::u16string_view text, bool keepLetters) const;
  std::u16string ConvertLatinToArabic(std::u16string_view text, bool protectSpans) const;
  std::u16string LatinToArabicForDisplay(std::u16string_view text, bool keepLetters) const;
  std::u16string LatinToArabicString(std::u16string_view text, bool keepLetters) const;
  bool IsArabicVowel(char16_t c) const;
  static bool IsLatinVowel(char16_t c);
  static bool IsAsciiLetter(char16_t c);

  // Keyboard remaps, legacy encodings and character tests.
  std::u16string RemapArabicLettersA(std::u16string_view text) const;
  std::u16string RemapArabicLettersB(std::u16string_view text) const;
  std::u16string LegacyAToUnicode(std::u16string_view text) const;
  std::u16string LegacyBToUnicode(std::u16string_view text) const;
  std::u16string LegacyAToUnicodeLines(std::u16string_view text) const;
  std::u16string LegacyBToUnicodeLines(std::u16string_view text) const;
  static std::u16string NormalizeArabicPunctuation(std::u16string_view text);
  static bool IsArabicBlock(char16_t c);
  bool IsKeyboardLetter(char16_t c) const;
  char16_t ArabicToKeyChar(char16_t c) const;
  char16_t KeyCharToArabic(char16_t c) const;
  static bool IsVowelKey(char16_t c);

  // What the line decoders put between two decoded lines.
  static constexpr std::u16string_view LegacyLineSeparator = u"\n";

 private:
  void InitTables();
  void InitTransliterationMaps();
  void InitPresentationFormLetters();
  void InitKeyMaps();
  void InitRemapTables();
  void InitLegacyTables();

  // Range-checked lookups: 0 (no entry) for a code outside the table.
  static char16_t ByArabicCode(const CharMap& map, char16_t c);
  const ArabicGlyphForms* GlyphFormsOf(char16_t c) const;

  std::u16string ArabicToLatinPass(std::u16string_view text, bool variant) const;
  // What a straight or curly double quote of Latin or Cyrillic input becomes; 0 for other c.
  char16_t ConvertQuote(char16_t c, bool& nextQuoteOpens) const;
  std::u16string Remap(std::u16string_view text, const CharMap& table) const;
  static std::u16string Decode(std::u16string_view text, const LegacyTable& table);
  static std::u16string DecodeLines(std::u16string_view text, const LegacyTable& table);

  CharMap latinToArabicMap_{};
  CharMap latinToArabicVariantMap_{};
  CharMap arabicToLatinMap_{};
  CharMap cyrillicToArabicMap_{};
  CharMap arabicToCyrillicMap_{};
  PresentationTable presentationFormLetters_{};
  CharMap keyToArabicMap_{};
  CharMap arabicToKeyMap_{};
  std::array<char16_t, RemapCount> remapKeys_{};
  std::array<int, RemapCount> remapIndexA_{};
  CharMap remapTableA_{};
  std::array<int, RemapCount> remapIndexB_{};
  CharMap remapTableB_{};
  LegacyTable legacyTableA_{};
  LegacyTable legacyTableB_{};
  GlyphFormTable glyphForms_{};
  bool useGuillemets_ = false;
  char16_t protectOpenMark_ = 0;
  char16_t protectCloseMark_ = 0;
  char16_t placeholderMark_ = 0;
};

}  // namespace uydict
