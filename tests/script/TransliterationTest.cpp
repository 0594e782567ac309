// Latin and Cyrillic transliteration, both ways.

#include <gtest/gtest.h>

#include <string>

#include "platform/ns/Text.h"
#include "script/ScriptConverter.h"
#include "tests/script/ConverterCases.h"

namespace uydict {
namespace {

using testing::Converter;
using testing::Case;
using testing::ExpectAll;

// An apostrophe marks a seam that would otherwise read as a digraph: n then g gives n'g, since ng
// means ڭ, and likewise s'h and n'gh. The hamza carrier becomes an apostrophe after a consonant
// and vanishes at the start of a word or after a vowel.
TEST(ArabicToLatin, WorkedExamples) {
  ExpectAll([](auto t) { return Converter().ArabicToLatin(t); },
            {
                {u"سالام", u"salam"},
                {u"قائىدە", u"qaide"},  // ئ after a vowel vanishes
                {u"مەسئۇل", u"mes'ul"},
                {u"ئاكا", u"aka"},
                {u"سەنئەت", u"sen'et"},
                {u"نگ", u"n'g"},
                {u"نغ", u"n'gh"},
                {u"سھ", u"s'h"},
                {u"ژۇرنال", u"jurnal"},
                {u"چاي", u"chay"},
                {u"شەھەر", u"sheher"},
                {u"ئۈرۈمچى", u"\u00FCr\u00FCmchi"},
                {u"؟،؛", u"?,;"},
                {u"«x»", u"\"x\""},
                {u"ئ", u""},
                {u"بئ", u"b"},        // no following letter
                {u"بئ ا", u"b a"},   // nor when a blank follows
                {u"\u0647", u"\u0647"},
                {u"\u0600\u06FF\u0700", u"\u0600\u06FF\u0700"},
                {u"", u""},
            });
}

// ع takes the place of غ and becomes gh, while غ itself and a leading ئ are kept as they are, and
// ء is dropped.
TEST(ArabicToLatinVariant, WorkedExamples) {
  ExpectAll([](auto t) { return Converter().ArabicToLatinVariant(t); },
            {
                {u"\u0621", u""},
                {u"عا", u"gha"},
                {u"نع", u"n'gh"},
                {u"ئا", u"ئa"},
                {u"غ", u"غ"},
                {u"نگ", u"n'g"},
                {u"چاي", u"chay"},
            });
}

// ي followed by ا becomes я, and ي followed by ۇ becomes ю. Latin letters are lower-cased as they
// pass through.
TEST(ArabicToCyrillic, WorkedExamples) {
  ExpectAll([](auto t) { return Converter().ArabicToCyrillic(t); },
            {
                {u"سالام", u"салам"},
                {u"جان", u"җан"},
                {u"ئۈرۈمچى", u"үрүмчи"},
                {u"ABC", u"abc"},
                {u"يا", u"я"},
                {u"يۇ", u"ю"},
                {u"ياخشى يۇلتۇز", u"яхши юлтуз"},
                {u"؟،؛«»", u"?,;\"\""},
                // Cyrillic input is lower-cased too, the same on every machine.
                {u"ЖИР", u"жир"},
                // Codes on either side of the table's range pass through, unread.
                {u"\u0647\u06FF\u05FF\u0700\uFFFF", u"\u0647\u06FF\u05FF\u0700\uFFFF"},
                {u"", u""},
            });
}

// A vowel that starts a syllable gets a hamza carrier. я and ю expand to ي and a vowel, and the
// vowel after them starts a new syllable. Cyrillic letters with no entry are copied unchanged.
TEST(CyrillicToArabic, WorkedExamples) {
  ExpectAll([](auto t) { return Converter().CyrillicToArabic(t); },
            {
                {u"ана", u"ئانا"},
                {u"аила", u"ئائىلا"},
                {u"оқуғучи", u"ئوقۇغۇچى"},
                {u"яхши", u"ياخشى"},
                {u"юлтуз", u"يۇلتۇز"},
                {u"юа", u"يۇئا"},  // the syllable flag keeps its start value after ю
                {u"яа", u"يائا"},
                {u"тяа", u"تيائا"},  // я starts a syllable in the middle of a word too
                {u"маарип", u"مائارىپ"},
                {u"ЦЩЪЫЬЭ", u"ЦЩЪЫЬЭ"},
                {u",;?", u"،؛؟"},
                {u"\u201Cа\u201D", u"\"ئا\""},
                {u"АНА", u"ئانا"},
                {u"сۇа", u"سۇا"},  // an Arabic letter keeps the flag as it was
                {u"с а", u"س ئا"},
                {u"\u04FF", u"\u04FF"},
                {u"", u""},
            });
}

// With letters kept, the output is plain letters rather than shaped forms. ng becomes ڭ unless an
// apostrophe splits it, and ngh reads as n then gh. Text between backticks, or after an ellipsis,
// is copied without the marks. An apostrophe before a vowel becomes the carrier, while after a
// vowel or before a consonant it stays.
TEST(LatinToArabicCore, WorkedExamplesKeepingLetters) {
  ExpectAll([](auto t) { return Converter().LatinToArabicCore(t, true); },
            {
                {u"salam", u"سالام"},
                {u"aka", u"ئاكا"},
                {u"qaide", u"قائىدە"},
                {u"mes'ul", u"مەسئۇل"},
                {u"mes\u2019ul", u"مەسئۇل"},
                {u"n'g", u"نگ"},
                {u"ng", u"ڭ"},
                {u"ngh", u"نغ"},
                {u"nggh", u"ڭغ"},
                {u"Ch", u"چ"},
                {u"CH", u"چ"},
                {u"ch", u"چ"},
                {u"sz", u"ژ"},
                {u"SZ", u"ژ"},
                {u"u|a", u"ئۇا"},
                {u"u|o", u"ئۇ|ئو"},
                {u"`abc`", u"abc"},
                {u"x`ab c`y", u"خab cي"},
                {u"\u2026abc\u2026x", u"abcخ"},
                {u"\u00C9\u00F6", u"ئېئۆ"},
                {u"'a", u"ئا"},
                {u"a'", u"ئا'"},
                {u"'b", u"'ب"},
                {u"b'a", u"بئا"},
                {u"ai", u"ئائى"},
                {u"123", u"123"},
                {u"a-a", u"ئا-ئا"},
                {u"yaxshi", u"ياخشى"},
                {u"\"x\" \u201Cy\u201D", u"\"خ\" \"ي\""},
                {u"\u0101\uFFFF", u"\u0101\uFFFF"},  // past the map
                {u"", u""},
            });
}

// With false, the converted letters come back as presentation forms.
TEST(LatinToArabicCore, ShapesUnlessKeepingLetters) {
  EXPECT_EQ(Converter().LatinToArabicCore(u"salam", false), u"\uFEB3\uFE8E\uFEFB\uFEE1");
  EXPECT_EQ(Converter().LatinToArabicCore(u"", false), u"");
}

// Both variants reverse the result. For "`ab`", the first run drops the backticks and leaves ab,
// the second run gives ئاب, and reversing that yields بائ.
TEST(LatinToArabic, DisplayAndStringVariantsReverse) {
  EXPECT_EQ(Converter().LatinToArabicForDisplay(u"salam", true), u"مالاس");
  // The conversion runs twice; Arabic letters pass the second run unchanged.
  EXPECT_EQ(Converter().LatinToArabicString(u"salam", true), u"مالاس");
  EXPECT_EQ(Converter().LatinToArabicString(u"`ab`", true), u"بائ");
}

// Addresses, mail addresses, www hosts, @ and # tags, numbers with units and all-capital
// abbreviations are copied untouched. The text around them is converted, including the comma after
// "5 km".
TEST(ConvertLatinToArabic, ProtectsAddressesAndAbbreviations) {
  ExpectAll([](auto t) { return Converter().ConvertLatinToArabic(t, true); },
            {
                {u"kitab", u"كىتاب"},  // not shaped when spans are protected
                {u"bet: https://uydict.example/kitab?x=1 ghe", u"بەت: https://uydict.example/kitab?x=1 غە"},
                {u"xet: ali.weli@mail.example", u"خەت: ali.weli@mail.example"},
                {u"torbet www.kitab.example", u"توربەت www.kitab.example"},
                {u"(@kitabxana) #kitab", u"(@kitabxana) #kitab"},
                {u"5 km, 3.5kg", u"5 km، 3.5kg"},
                {u"UNESCO we BDT", u"UNESCO ۋە BDT"},
                {u"Salam", u"سالام"},  // one capital is no abbreviation
                {u"http://UN.ORG/5km", u"http://UN.ORG/5km"},  // nothing nests inside a span
                // Later rules take nothing inside an address already marked.
                {u"http://example.com/a?q=ABC&d=1", u"http://example.com/a?q=ABC&d=1"},
                {u"kitab http://x.com/?w=5km 5km", u"كىتاب http://x.com/?w=5km 5km"},
                {u"https://x.org/wiki/Foo_(TV) TV", u"https://x.org/wiki/Foo_(TV) TV"},
                {u"bet https://x.org/(#kitab) #kitab", u"بەت https://x.org/(#kitab) #kitab"},
                {u"", u""},
            });
  // With false the output is shaped, and an address is converted just as the core conversion would
  // convert it, with nothing protected.
  EXPECT_EQ(Converter().ConvertLatinToArabic(u"salam", false), u"\uFEB3\uFE8E\uFEFB\uFEE1");
  EXPECT_EQ(Converter().ConvertLatinToArabic(u"https://x.example", false),
            Converter().LatinToArabicCore(u"https://x.example", false));
}

// Scans every BMP code unit, so each predicate must match exactly the listed set and nothing else.
TEST(VowelPredicates, ExactSets) {
  const ScriptConverter& sc = Converter();
  std::u16string arabicVowels, latinVowels, asciiLetters;
  for (char32_t c = 0; c < 0x10000; ++c) {
    const auto u = static_cast<char16_t>(c);
    if (sc.IsArabicVowel(u)) arabicVowels.push_back(u);
    if (ScriptConverter::IsLatinVowel(u)) latinVowels.push_back(u);
    if (ScriptConverter::IsAsciiLetter(u)) asciiLetters.push_back(u);
  }
  EXPECT_EQ(arabicVowels, u"\u0627\u0648\u0649\u06C6\u06C7\u06C8\u06D0\u06D5");
  EXPECT_EQ(latinVowels, u"AEIOUaeiou\u00C9\u00D6\u00DC\u00E9\u00F6\u00FC");
  EXPECT_EQ(asciiLetters, u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
}

}  // namespace
}  // namespace uydict
