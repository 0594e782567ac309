#pragma once
// The fixed data from which ScriptConverter fills its tables. Only the converter's construction
// reads it; the inverse maps are derived from it there, never written out by hand.

#include <span>
#include <string_view>

namespace uydict::converter_data {

// A Latin (or key) letter in both cases and the Arabic letter it stands for. Punctuation has the
// same character in both columns.
struct CaseMapping {
  char16_t upper;
  char16_t lower;
  char16_t letter;
};

// A Cyrillic letter in both cases; its Arabic letter is the one the Latin map gives `latin`, so
// that the two maps always agree, or `letter` where no Latin letter writes it.
struct CyrillicMapping {
  char16_t upper;
  char16_t lower;
  char16_t latin;
  char16_t letter;
};

// A key of the Latin keyboard: the letters it types without and with Shift.
struct KeyMapping {
  char16_t key;  // lower case; punctuation keys have no shifted letter
  char16_t lowerLetter;
  char16_t upperLetter;
};

struct GlyphRow {
  char16_t letter;
  char16_t isolated;
  char16_t initial;
  char16_t medial;
  char16_t final;
  int joiningClass;
};

// A presentation form or legacy byte range and the one or two letters it stands for.
struct LetterRow {
  char16_t first;
  char16_t last;
  char16_t letter0;
  char16_t letter1;
};

extern const std::span<const CaseMapping> kLatinToArabic;
// Entries of the variant map that differ from (or add to) the Latin map.
extern const std::span<const CaseMapping> kLatinToArabicVariantChanges;
extern const std::span<const CyrillicMapping> kCyrillicToArabic;
extern const std::span<const KeyMapping> kKeyboard;
extern const std::span<const GlyphRow> kGlyphForms;
// Presentation rows written after the glyph forms' own.
extern const std::span<const LetterRow> kExtraPresentationRows;
extern const std::span<const LetterRow> kLegacyA;
// Legacy B besides its bytes a to z, which take the keyboard's lower-case letters.
extern const std::span<const LetterRow> kLegacyB;

extern const std::u16string_view kRemapKeys;
extern const std::span<const int> kRemapIndexA;
extern const std::span<const int> kRemapIndexB;

}  // namespace uydict::converter_data
