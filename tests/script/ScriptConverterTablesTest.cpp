// The converter's tables: the listed contents, the inverses derived from them, and their counts.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "script/ScriptConverter.h"
#include "tests/script/ConverterCases.h"

namespace uydict {
namespace {

using testing::Converter;

using CharMap = ScriptConverter::CharMap;

// Counts the entries of a map that hold a non-zero code; zero is how a map marks a code with no
// mapping, so this is the number of codes that map somewhere.
std::size_t NonZero(const CharMap& map) {
  return static_cast<std::size_t>(std::count_if(map.begin(), map.end(), [](char16_t c) { return c != 0; }));
}

// Counts the rows whose first letter is set, and every filled cell. A row {lam, alef} adds one row
// and two cells, and a row {ae, 0} adds one of each, so the cell count minus the row count is the
// number of second letters.
template <std::size_t N>
std::pair<std::size_t, std::size_t> RowsAndCells(
    const std::array<ScriptConverter::LetterPair, N>& table) {
  std::size_t rows = 0, cells = 0;
  for (const auto& row : table) {
    if (row[0] != 0) ++rows, ++cells;
    if (row[1] != 0) ++cells;
  }
  return {rows, cells};
}

// Re-derives an inverse as "for every source code in rising order, the later one wins".
CharMap Inverse(const CharMap& from, char16_t lastExcluded) {
  // Value-initialised, so each Arabic letter that no source code reaches stays 0.
  CharMap to{};
  // Rising order means a later source code overwrites an earlier one. If c and k both gave ك, the
  // slot for ك would end as 'k' (0x6B beats 0x63).
  for (std::size_t i = 0; i < from.size(); ++i) {
    // Only values in [ArabicFirst, lastExcluded) are inverted; a source that maps to itself below
    // the block, such as a digit or '.', leaves no entry.
    if (from[i] >= ScriptConverter::ArabicFirst && from[i] < lastExcluded) {
      to[from[i] - ScriptConverter::ArabicFirst] = static_cast<char16_t>(i);
    }
  }
  return to;
}

// An inverse as listed: each Arabic letter followed by what it maps back to.
CharMap Listed(std::u16string_view pairs, char16_t base = 0) {
  // Value-initialised, so letters not named in the listing stay 0.
  CharMap map{};
  // Reads the listing two units at a time: letter, then target. An odd trailing unit is ignored,
  // and base is subtracted so a listing of Cyrillic letters yields offsets from base rather than
  // raw codes.
  for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
    map[pairs[i] - ScriptConverter::ArabicFirst] = static_cast<char16_t>(pairs[i + 1] - base);
  }
  return map;
}

// Pins the size of every table; adding or dropping a mapping anywhere must change the matching
// number here.
TEST(ConverterTables, EntryCounts) {
  const ScriptConverter& sc = Converter();
  EXPECT_EQ(NonZero(sc.LatinToArabicMap()), 61u);
  EXPECT_EQ(NonZero(sc.LatinToArabicVariantMap()), 63u);
  EXPECT_EQ(NonZero(sc.ArabicToLatinMap()), 30u);
  EXPECT_EQ(NonZero(sc.CyrillicToArabicMap()), 64u);
  EXPECT_EQ(NonZero(sc.ArabicToCyrillicMap()), 32u);
  EXPECT_EQ(NonZero(sc.KeyToArabicMap()), 57u);
  EXPECT_EQ(NonZero(sc.ArabicToKeyMap()), 37u);
  // Counts the Arabic letters that have a forms record, which are the only ones shaping changes.
  EXPECT_EQ(std::count_if(sc.GlyphForms().begin(), sc.GlyphForms().end(),
                          [](const auto& f) { return f.has_value(); }),
            33);
  // 132 presentation forms have a row and 153 cells are filled, so 21 rows carry a second letter.
  EXPECT_EQ(RowsAndCells(sc.PresentationFormLetters()), std::make_pair(std::size_t{132}, std::size_t{153}));
  EXPECT_EQ(RowsAndCells(sc.LegacyTableA()), std::make_pair(std::size_t{93}, std::size_t{95}));
  EXPECT_EQ(RowsAndCells(sc.LegacyTableB()), std::make_pair(std::size_t{73}, std::size_t{74}));
}

// Each inverse must be exactly the re-derivation, with any conflict won by the highest source
// code. The key inverse stops below U+06FF, while the other two take the block up to U+0700.
TEST(ConverterTables, InversesFollowTheHighestSourceCode) {
  const ScriptConverter& sc = Converter();
  EXPECT_EQ(sc.ArabicToLatinMap(), Inverse(sc.LatinToArabicMap(), 0x0700));
  EXPECT_EQ(sc.ArabicToCyrillicMap(), Inverse(sc.CyrillicToArabicMap(), 0x0700));
  EXPECT_EQ(sc.ArabicToKeyMap(), Inverse(sc.KeyToArabicMap(), 0x06FF));
}

TEST(ConverterTables, InversesHoldTheListedEntries) {
  const ScriptConverter& sc = Converter();
  // Lower case over upper case, k over c, w over v, é over É.
  EXPECT_EQ(sc.ArabicToLatinMap(),
            Listed(u"\u060C,\u061B;\u061F?\u0627a\u0628b\u062At\u062Cj\u062Ex\u062Fd\u0631r"
                   u"\u0632z\u0633s\u0641f\u0642q\u0643k\u0644l\u0645m\u0646n\u0648o\u0649i"
                   u"\u064Ay\u067Ep\u06AFg\u06BEh\u06C6\u00F6\u06C7u\u06C8\u00FC\u06CBw"
                   u"\u06D0\u00E9\u06D5e"));
  // Only lower-case Cyrillic letters; ج gives җ and ژ gives ж.
  EXPECT_EQ(sc.ArabicToCyrillicMap(),
            Listed(u"\u0627\u0430\u0628\u0431\u062A\u0442\u062C\u0497\u062E\u0445\u062F\u0434"
                   u"\u0631\u0440\u0632\u0437\u0633\u0441\u0634\u0448\u063A\u0493\u0641\u0444"
                   u"\u0642\u049B\u0643\u043A\u0644\u043B\u0645\u043C\u0646\u043D\u0648\u043E"
                   u"\u0649\u0438\u064A\u0439\u067E\u043F\u0686\u0447\u0698\u0436\u06AD\u04A3"
                   u"\u06AF\u0433\u06BE\u04BB\u06C6\u04E9\u06C7\u0443\u06C8\u04AF\u06CB\u0432"
                   u"\u06D0\u0435\u06D5\u04D9",
                   ScriptConverter::CyrillicFirst));
  // "." types itself and has no way back; tatweel goes back to T.
  EXPECT_EQ(sc.ArabicToKeyMap(),
            Listed(u"\u060C,\u061B;\u061F?\u0626/\u0627f\u0628b\u062At\u062CJ\u062EH\u062Fd"
                   u"\u0631r\u0632z\u0633s\u0634x\u063Ac\u0640T\u0641F\u0642j\u0643k\u0644l"
                   u"\u0645m\u0646n\u0648o\u0649h\u064Ay\u067Ep\u0686q\u0698D\u06ADi\u06AFG"
                   u"\u06BEa\u06C6K\u06C7u\u06C8v\u06CBw\u06D0e\u06D5g"));
  EXPECT_EQ(sc.KeyToArabicMap()[u'.'], u'.');
}

// Starts from a copy of the main map and overwrites only the twelve listed entries, so any other
// difference between the two maps fails the comparison.
TEST(ConverterTables, VariantMapDiffersOnlyWhereListed) {
  const ScriptConverter& sc = Converter();
  const std::vector<std::pair<char16_t, char16_t>> changed = {
      {u'E', u'\u0647'}, {u'e', u'\u0647'}, {u'U', u'\u0676'}, {u'u', u'\u0676'},
      {u'\u00DC', u'\u0676'}, {u'\u00FC', u'\u0676'}, {u'V', u'\u06C6'}, {u'v', u'\u06C6'},
      {u'X', u'\u062D'}, {u'x', u'\u062D'}, {u'\u00CF', u'\u0678'}, {u'\u00EF', u'\u0678'}};
  CharMap expected = sc.LatinToArabicMap();
  for (auto [latin, letter] : changed) expected[latin] = letter;
  EXPECT_EQ(sc.LatinToArabicVariantMap(), expected);
}

// The Cyrillic map is indexed from U+0400 and the Latin map by the code itself. Each pair checks a
// Cyrillic letter against its Latin counterpart, for example Е against é and ә against e.
TEST(ConverterTables, CyrillicMapAgreesWithTheLatinMap) {
  const ScriptConverter& sc = Converter();
  const auto cyr = [&](char16_t c) { return sc.CyrillicToArabicMap()[c - 0x0400]; };
  const auto lat = [&](char16_t c) { return sc.LatinToArabicMap()[c]; };
  EXPECT_EQ(cyr(u'\u0410'), lat(u'a'));
  EXPECT_EQ(cyr(u'\u0432'), lat(u'v'));
  EXPECT_EQ(cyr(u'\u0415'), lat(u'\u00E9'));
  EXPECT_EQ(cyr(u'\u04D9'), lat(u'e'));
  EXPECT_EQ(cyr(u'\u04E8'), lat(u'\u00F6'));
  // These two letters are compared with the converter's named constants instead of a Latin entry.
  EXPECT_EQ(cyr(u'\u0416'), ScriptConverter::LetterZhe);
  EXPECT_EQ(cyr(u'\u04A3'), ScriptConverter::LetterNg);
  // Ю, Я and the letters the language does not use have no entry.
  for (char16_t c : std::u16string_view(u"\u0426\u0429\u042A\u042B\u042C\u042D\u042E\u042F\u0401\u044E\u044F")) {
    // A zero entry means CyrillicToArabic passes the letter through unchanged.
    EXPECT_EQ(cyr(c), 0) << static_cast<int>(c);
  }
}

// Forms are indexed from ArabicFirst. Heh U+0647, tatweel, digits, punctuation and hamza must have
// no record, so shaping leaves them as they are.
TEST(ConverterTables, GlyphFormsOnlyForTheJoiningLetters) {
  const ScriptConverter& sc = Converter();
  const auto& forms = sc.GlyphForms();
  const auto at = [&](char16_t c) -> const auto& { return forms[c - ScriptConverter::ArabicFirst]; };
  for (char16_t c : std::u16string_view(u"\u0647\u0640\u0660\u0669\u060C\u061B\u061F\u06D4\u0621")) {
    EXPECT_FALSE(at(c).has_value()) << static_cast<int>(c);
  }
  // The order is isolated, initial, medial, final, then joining class, as the shaping examples
  // show. For instance, ئ alone gives FE8B and at the end of a word gives FB8C.
  EXPECT_EQ(*at(u'\u0626'), ArabicGlyphForms(0xFE8B, 0xFE8B, 0xFE8C, 0xFB8C, 2));
  EXPECT_EQ(*at(u'\u06D5'), ArabicGlyphForms(0xFEE9, 0xFEE9, 0xFEE9, 0xFEEA, 0));
  EXPECT_EQ(*at(u'\u0649'), ArabicGlyphForms(0xFEEF, 0xFBE8, 0xFBE9, 0xFEF0, 2));
  // Class 1 letters show their initial as isolated and their medial as final.
  for (const auto& f : forms) {
    // Every class-1 record must meet both equalities; any class-1 letter added later is held to
    // this rule too.
    if (f && f->JoiningClass == 1) {
      EXPECT_EQ(f->Initial, f->Isolated);
      EXPECT_EQ(f->Medial, f->Final);
    }
  }
}

// Rows are indexed from PresentationFirst. Each row gives the one or two letters that a form
// unshapes to, with 0 in a cell that is not used.
TEST(ConverterTables, PresentationRows) {
  const auto& rows = Converter().PresentationFormLetters();
  const auto row = [&](char16_t form) { return rows[form - ScriptConverter::PresentationFirst]; };
  using Pair = ScriptConverter::LetterPair;
  EXPECT_EQ(row(0xFB8C), (Pair{u'\u0626', 0}));
  EXPECT_EQ(row(0xFBD1), (Pair{u'\u0626', u'\u06D0'}));
  // Both lam-alef forms, isolated and final, unshape to the same two letters.
  EXPECT_EQ(row(0xFEFB), (Pair{u'\u0644', u'\u0627'}));
  EXPECT_EQ(row(0xFEFC), (Pair{u'\u0644', u'\u0627'}));
  EXPECT_EQ(row(0xFEE9), (Pair{u'\u06D5', 0}));
  // FEEC (a heh medial) and FBAD both come back as heh doachashmee.
  EXPECT_EQ(row(0xFEEC), (Pair{u'\u06BE', 0}));
  EXPECT_EQ(row(0xFBAD), (Pair{u'\u06BE', 0}));
  // These two forms have no row, so unshaping leaves them as they are.
  EXPECT_EQ(row(0xFE89), (Pair{0, 0}));
  EXPECT_EQ(row(0xFE8A), (Pair{0, 0}));
  // 0x3FF rows; U+FEFF falls just past the table and is passed through.
  EXPECT_EQ(rows.size(), 0xFEFFu - 0xFB00u);  // no row for U+FEFF
}

// Both legacy tables are indexed by byte. Bytes 0 to 33 (controls, space and '!') and 127 must
// give no letter, so the decoders copy those bytes unchanged.
TEST(ConverterTables, LegacyTablesLeaveControlsAndDigitsOfBUnmapped) {
  const ScriptConverter& sc = Converter();
  for (std::size_t b = 0; b <= 33; ++b) {
    EXPECT_EQ(sc.LegacyTableA()[b][0], 0) << b;
    EXPECT_EQ(sc.LegacyTableB()[b][0], 0) << b;
  }
  EXPECT_EQ(sc.LegacyTableA()[127][0], 0);
  EXPECT_EQ(sc.LegacyTableB()[127][0], 0);
  for (char16_t d = u'0'; d <= u'9'; ++d) EXPECT_EQ(sc.LegacyTableB()[d][0], 0);
  // In layout B each lower-case Latin byte decodes to exactly the letter its key types, with no
  // second letter.
  for (char16_t k = u'a'; k <= u'z'; ++k) {
    EXPECT_EQ(sc.LegacyTableB()[k], (ScriptConverter::LetterPair{sc.KeyToArabicMap()[k], 0}));
  }
}

// For each layout, table[index[i]] must equal the letter that RemapKeys()[i] types. Entries are
// filled in key order, so a later key that shares an index overwrites an earlier one.
TEST(ConverterTables, RemapTablesFollowTheirKeysAndTheLaterKeyWins) {
  const ScriptConverter& sc = Converter();
  for (const auto& [index, table] : {std::pair{&sc.RemapIndexA(), &sc.RemapTableA()},
                                     std::pair{&sc.RemapIndexB(), &sc.RemapTableB()}}) {
    CharMap expected{};
    for (std::size_t i = 0; i < ScriptConverter::RemapCount; ++i) {
      const char16_t key = sc.RemapKeys()[i];
      // These assertions stop the test before an out-of-range key or index is used to subscript a
      // map.
      ASSERT_LT(key, 256) << i;
      ASSERT_NE(sc.KeyToArabicMap()[key], 0) << i;
      ASSERT_GE((*index)[i], 0);
      ASSERT_LE((*index)[i], 255);
      expected[static_cast<std::size_t>((*index)[i])] = sc.KeyToArabicMap()[key];
    }
    EXPECT_EQ(*table, expected);
  }
  // Layout A types ك with both c and k; the later key, k, decides.
  EXPECT_EQ(sc.RemapTableA()[0x43], sc.KeyToArabicMap()[u'k']);
  EXPECT_NE(sc.KeyToArabicMap()[u'c'], sc.KeyToArabicMap()[u'k']);
}

}  // namespace
}  // namespace uydict
