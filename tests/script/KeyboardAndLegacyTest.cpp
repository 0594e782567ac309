// Keyboard remaps, legacy single-byte decoders, the normaliser and the character tests.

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

TEST(LegacyAToUnicode, WorkedExamples) {
  ExpectAll([](auto t) { return Converter().LegacyAToUnicode(t); },
            {
                {u"\"#$%&'()*+,-./", u"ئئالالااەەبب،بـپ"},
                {u"L", u"ش"},
                {u"ABC \u00FF", u"خخد \u00FF"},
                {u"\u0001\u007F\u0080\u0627", u"\u0001\u007F\u0080\u0627"},
                {u"", u""},
            });
}

TEST(LegacyBToUnicode, WorkedExamples) {
  ExpectAll([](auto t) { return Converter().LegacyBToUnicode(t); },
            {
                {u"L", u"ال"},  // alef first; the line decoder turns it around
                {u"abcxyz", u"ھبغشيز"},
                {u"%", u"%"},
                {u"0123456789", u"0123456789"},
            });
}

TEST(LegacyToUnicodeLines, DecodesAndReversesEachLine) {
  ExpectAll([](auto t) { return Converter().LegacyAToUnicodeLines(t); },
            {
                {u"ab\ncd", u"لت\nلل"},
                {u"ab\n", u"لت\n"},
                {u"\n", u"\n"},
                {u"", u""},
                {u"$", u"لا"},  // the two-letter cell reads lam, alef once reversed
            });
  ExpectAll([](auto t) { return Converter().LegacyBToUnicodeLines(t); },
            {
                {u"L\nab", u"لا\nبھ"},
                {u"\n\n", u"\n\n"},
            });
}

TEST(NormalizeArabicPunctuation, HehQuotesAndParentheses) {
  EXPECT_EQ(ScriptConverter::NormalizeArabicPunctuation(u"\u0647(x)\u201Cy\u201D"),
            u"\u06BE)x(\"y\"");
  EXPECT_EQ(ScriptConverter::NormalizeArabicPunctuation(u""), u"");
}

TEST(RemapArabicLetters, BracesBecomeGuillemetsAndUnlistedLettersStay) {
  for (auto remap : {&ScriptConverter::RemapArabicLettersA, &ScriptConverter::RemapArabicLettersB}) {
    const ScriptConverter& sc = Converter();
    EXPECT_EQ((sc.*remap)(u"{x}"), u"\u00ABx\u00BB");
    // Tatweel, the hamza carrier and the comma are named by no index of either layout.
    EXPECT_EQ((sc.*remap)(u"\u0640\u0626\u060C\u0600\u06FF abc 12"),
              u"\u0640\u0626\u060C\u0600\u06FF abc 12");
    // A stretched lam-alef becomes the plain pair before the letters are remapped.
    EXPECT_EQ((sc.*remap)(ScriptConverter::RemapFindText),
              (sc.*remap)(ScriptConverter::RemapReplaceText));
    EXPECT_EQ((sc.*remap)(u""), u"");
  }
}

TEST(RemapArabicLetters, TextTypedOnThePhoneticLayoutsBecomesOurKeys) {
  // Each key of the phonetic layout typed the letter its Latin transliteration names; the remap
  // gives the letters that the same keys type on our keyboard.
  const ScriptConverter& sc = Converter();
  EXPECT_EQ(sc.RemapArabicLettersA(u"\u0627\u0628\u062F"), u"\u06BE\u0628\u062F");  // a b d
  EXPECT_EQ(sc.RemapArabicLettersA(u"\u0686\u06AD"), u"\u063A\u0646");  // Shift-C, Shift-N
  EXPECT_EQ(sc.RemapArabicLettersB(u"\u0647\u062D"), u"\u06D0\u0634");  // e and x of layout B
  EXPECT_EQ(sc.RemapArabicLettersA(u"\u0647"), u"\u0647");  // layout A has no ه
}

TEST(KeyboardCharacters, TestsAndMappings) {
  const ScriptConverter& sc = Converter();
  EXPECT_EQ(sc.ArabicToKeyChar(u'\u0627'), u'f');
  EXPECT_EQ(sc.ArabicToKeyChar(u'\u0626'), u'/');
  EXPECT_EQ(sc.ArabicToKeyChar(u'\u0640'), u'T');
  EXPECT_EQ(sc.ArabicToKeyChar(u'\u0647'), u'\0');
  EXPECT_EQ(sc.ArabicToKeyChar(u'a'), u'a');
  EXPECT_EQ(sc.ArabicToKeyChar(u'\u0700'), u'\u0700');
  EXPECT_EQ(sc.KeyCharToArabic(u'a'), u'\u06BE');
  EXPECT_EQ(sc.KeyCharToArabic(u'T'), u'\u0640');
  EXPECT_EQ(sc.KeyCharToArabic(u'/'), u'\u0626');
  EXPECT_EQ(sc.KeyCharToArabic(u'.'), u'.');
  EXPECT_EQ(sc.KeyCharToArabic(u'\u00E9'), u'\u00E9');
  EXPECT_EQ(sc.KeyCharToArabic(u'\u0143'), u'\u0143');

  for (char16_t c : {u'\u0627', u'\u0626', u'\u0628', u'\u0640'}) EXPECT_TRUE(sc.IsKeyboardLetter(c));
  for (char16_t c : {u'\u0647', u'\u06FF', u'a', u'\u060C', u'\u061F', u'\u0700'}) {
    EXPECT_FALSE(sc.IsKeyboardLetter(c)) << static_cast<int>(c);
  }

  std::u16string vowelKeys;
  for (char16_t c = 0; c < 256; ++c) {
    if (ScriptConverter::IsVowelKey(c)) vowelKeys.push_back(c);
  }
  EXPECT_EQ(vowelKeys, u"KOUVefghouv");  // not E, although it types ې
  for (char16_t k : vowelKeys) EXPECT_TRUE(sc.IsArabicVowel(sc.KeyCharToArabic(k)));

  EXPECT_TRUE(ScriptConverter::IsArabicBlock(u'\u0600'));
  EXPECT_TRUE(ScriptConverter::IsArabicBlock(u'\u06FF'));
  EXPECT_FALSE(ScriptConverter::IsArabicBlock(u'\u05FF'));
  EXPECT_FALSE(ScriptConverter::IsArabicBlock(u'\u0700'));
}

}  // namespace
}  // namespace uydict
