/*
 * Fills every lookup table of ScriptConverter once, in the constructor, from the constant rows of
 * ScriptConverterTables. The order of InitTables matters: the Cyrillic map reads the Latin map,
 * the presentation-form letters read the glyph forms, and the remap and legacy tables read the
 * keyboard map. Inverse maps come from Invert, and ByArabicCode and GlyphFormsOf are the
 * range-checked readers.
 */
#include "script/ScriptConverter.h"

#include <algorithm>

#include "script/ScriptConverterTables.h"

namespace uydict {
namespace data = converter_data;

namespace {

std::size_t ArabicOffset(char16_t letter) {
  return static_cast<std::size_t>(letter - ScriptConverter::ArabicFirst);
}

// The inverse of a map into the Arabic block: for every index in rising order whose entry lies in
// [ArabicFirst, last), the inverse at that entry becomes the index, so the highest index wins.
void Invert(const ScriptConverter::CharMap& from, ScriptConverter::CharMap& to, char16_t last) {
  for (std::size_t i = 0; i < from.size(); ++i) {
    const char16_t v = from[i];
    if (v >= ScriptConverter::ArabicFirst && v < last) to[ArabicOffset(v)] = static_cast<char16_t>(i);
  }
}

void FillRows(ScriptConverter::LegacyTable& table, std::span<const data::LetterRow> rows) {
  for (const auto& row : rows) {
    for (char16_t b = row.first; b <= row.last; ++b) table[b] = {row.letter0, row.letter1};
  }
}

}  // namespace

ScriptConverter::ScriptConverter()
    : protectOpenMark_(u'`'), protectCloseMark_(u'`'), placeholderMark_(u'\u2026') {
  std::copy(data::kRemapKeys.begin(), data::kRemapKeys.end(), remapKeys_.begin());
  std::copy(data::kRemapIndexA.begin(), data::kRemapIndexA.end(), remapIndexA_.begin());
  std::copy(data::kRemapIndexB.begin(), data::kRemapIndexB.end(), remapIndexB_.begin());
  InitTables();
}

void ScriptConverter::InitTables() {
  InitTransliterationMaps();
  for (const auto& g : data::kGlyphForms) {
    glyphForms_[ArabicOffset(g.letter)].emplace(g.isolated, g.initial, g.medial, g.final,
                                                g.joiningClass);
  }
  InitPresentationFormLetters();
  InitKeyMaps();
  InitRemapTables();
  InitLegacyTables();
}

void ScriptConverter::InitTransliterationMaps() {
  for (const auto& m : data::kLatinToArabic) {
    latinToArabicMap_[m.upper] = m.letter;
    latinToArabicMap_[m.lower] = m.letter;
  }
  // Starts as a full copy, so only the listed changes differ from the plain map.
  latinToArabicVariantMap_ = latinToArabicMap_;
  for (const auto& m : data::kLatinToArabicVariantChanges) {
    latinToArabicVariantMap_[m.upper] = m.letter;
    latinToArabicVariantMap_[m.lower] = m.letter;
  }
  // Both cases map to one letter and the lower-case code is the higher index, so the inverse gives
  // lower case: 'a' (0x61) wins over 'A' (0x41).
  Invert(latinToArabicMap_, arabicToLatinMap_, ArabicLast + 1);

  for (const auto& m : data::kCyrillicToArabic) {
    // A row that names a Latin letter takes that letter's Arabic, so this loop needs the Latin map
    // filled first.
    const char16_t letter = m.latin != 0 ? latinToArabicMap_[m.latin] : m.letter;
    cyrillicToArabicMap_[m.upper - CyrillicFirst] = letter;
    cyrillicToArabicMap_[m.lower - CyrillicFirst] = letter;
  }
  // Indexed by code − CyrillicFirst, so the inverse holds that offset too.
  Invert(cyrillicToArabicMap_, arabicToCyrillicMap_, ArabicLast + 1);
}

void ScriptConverter::InitPresentationFormLetters() {
  for (std::size_t i = 0; i < glyphForms_.size(); ++i) {
    const auto& forms = glyphForms_[i];
    if (!forms) continue;
    const auto letter = static_cast<char16_t>(ArabicFirst + i);
    for (char16_t form : {forms->Isolated, forms->Initial, forms->Medial, forms->Final}) {
      // Forms must lie in [PresentationFirst, PresentationLast) to index the table.
      presentationFormLetters_[form - PresentationFirst] = {letter, 0};
    }
  }
  // These run last, so their rows, which may name two letters, overwrite slots written above.
  for (const auto& row : data::kExtraPresentationRows) {
    presentationFormLetters_[row.first - PresentationFirst] = {row.letter0, row.letter1};
  }
}

void ScriptConverter::InitKeyMaps() {
  for (const auto& k : data::kKeyboard) {
    keyToArabicMap_[k.key] = k.lowerLetter;
    // For key 'q' (0x71): 0x71 − 0x61 + 0x41 = 0x51, which is 'Q'.
    if (k.upperLetter != 0) keyToArabicMap_[k.key - u'a' + u'A'] = k.upperLetter;
  }
  // "." types itself and has no way back.
  Invert(keyToArabicMap_, arabicToKeyMap_, ArabicLast);
}

void ScriptConverter::InitRemapTables() {
  const auto fill = [this](const std::array<int, RemapCount>& index, CharMap& table) {
    table.fill(0);
    for (std::size_t i = 0; i < RemapCount; ++i) {
      // index[i] is an Arabic-block offset, so Remap turns the letter there into the one that key
      // remapKeys_[i] types; unlisted slots stay 0 and pass through.
      table[static_cast<std::size_t>(index[i])] = keyToArabicMap_[remapKeys_[i]];
    }
  };
  fill(remapIndexA_, remapTableA_);
  fill(remapIndexB_, remapTableB_);
}

void ScriptConverter::InitLegacyTables() {
  FillRows(legacyTableA_, data::kLegacyA);
  // Bytes 'a' to 'z' decode to the keyboard letters unless a B row overrides them.
  for (char16_t b = u'a'; b <= u'z'; ++b) legacyTableB_[b] = {keyToArabicMap_[b], 0};
  FillRows(legacyTableB_, data::kLegacyB);
}

char16_t ScriptConverter::ByArabicCode(const CharMap& map, char16_t c) {
  return c >= ArabicFirst && c <= ArabicLast ? map[ArabicOffset(c)] : char16_t{0};
}

const ArabicGlyphForms* ScriptConverter::GlyphFormsOf(char16_t c) const {
  if (c < ArabicFirst || c >= ArabicLast) return nullptr;
  const auto& forms = glyphForms_[ArabicOffset(c)];
  return forms ? &*forms : nullptr;
}

}  // namespace uydict
