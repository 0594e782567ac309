/*
 * Checks the platform text helpers on UTF-16 strings: conversion between UTF-8 and UTF-16 with
 * U+FFFD put in place of bad input, invariant upper-casing, ordinal comparison with and without
 * case, and trimming. Each test calls the functions directly and compares against literal expected
 * strings, so no state is shared and no call order matters.
 */
#include <gtest/gtest.h>

#include "platform/ns/Text.h"

namespace {

// One row of the decoding table; name is streamed into the failure message so a failing row can be
// told apart from the others.
struct DecodeCase {
  const char* name;
  std::string utf8;
  std::u16string expected;
};

TEST(Utf8ToUtf16, DecodesValidAndReplacesEveryInvalidSubpart) {
  // Replacement goes by invalid subpart, not by sequence: a truncated but otherwise valid prefix
  // becomes a single U+FFFD, while in the overlong, encoded-surrogate and out-of-range rows every
  // byte gets its own U+FFFD, so their counts match their byte counts.
  const DecodeCase cases[] = {
      {"empty", "", u""},
      {"ascii", "abc", u"abc"},
      {"embedded nul", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
      {"arabic", "\xD8\xA6\xDB\x87", u"\u0626\u06C7"},
      {"supplementary", "\xF0\x9F\x98\x80", u"\U0001F600"},
      {"lone continuation", "a\x80" "b", u"a\uFFFDb"},
      {"truncated sequence", "\xE2\x82", u"\uFFFD"},
      {"truncated then ascii", "\xE2\x82z", u"\uFFFDz"},
      {"overlong", "\xC0\xAF", u"\uFFFD\uFFFD"},
      {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"byte FF", "\xFF", u"\uFFFD"},
      {"bom kept", "\xEF\xBB\xBFx", u"\uFEFFx"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ns::Utf8ToUtf16(c.utf8), c.expected) << c.name;
  }
}

TEST(Utf16ToUtf8, EncodesAndReplacesLoneSurrogates) {
  EXPECT_EQ(ns::Utf16ToUtf8(u"a\u0626\U0001F600"), "a\xD8\xA6\xF0\x9F\x98\x80");
  // A lone high surrogate becomes one U+FFFD, and the ASCII unit after it is still encoded
  // normally.
  EXPECT_EQ(ns::Utf16ToUtf8(std::u16string(1, char16_t(0xD800)) + u"x"), "\xEF\xBF\xBDx");
  EXPECT_EQ(ns::Utf16ToUtf8(std::u16string(1, char16_t(0xDC00))), "\xEF\xBF\xBD");
  // A round trip of valid text is exact.
  const std::u16string text = u"ئۇيغۇرچە English 中文 \U0001F600";
  EXPECT_EQ(ns::Utf8ToUtf16(ns::Utf16ToUtf8(text)), text);
}

TEST(ToUpperInvariant, SimpleOneToOneMapping) {
  EXPECT_EQ(ns::ToUpperInvariant(u"abcxyz"), u"ABCXYZ");
  // Simple mapping only: sharp s has no one-unit upper case, dotless and dotted i map as in root.
  EXPECT_EQ(ns::ToUpperInvariant(u"\u00DF"), u"\u00DF");
  EXPECT_EQ(ns::ToUpperInvariant(u"i\u0131"), u"II");
  EXPECT_EQ(ns::ToUpperInvariant(u"\u0444"), u"\u0424");  // Cyrillic
  EXPECT_EQ(ns::ToUpperInvariant(u"\u0626"), u"\u0626");  // Arabic script has no case
  const std::u16string surrogates{char16_t(0xD801), char16_t(0xDC28)};
  // The surrogate pair passes through unchanged, since the mapping works one 16-bit unit at a
  // time.
  EXPECT_EQ(ns::ToUpperInvariant(surrogates), surrogates);
}

TEST(CompareOrdinal, BothOrders) {
  EXPECT_EQ(ns::CompareOrdinalIgnoreCase(u"abc", u"ABC"), 0);
  EXPECT_LT(ns::CompareOrdinalIgnoreCase(u"ab", u"ABC"), 0);
  EXPECT_GT(ns::CompareOrdinalIgnoreCase(u"b", u"A"), 0);
  // Upper-case mapping decides: '_' (0x5F) lies between 'Z' and 'a'.
  EXPECT_LT(ns::CompareOrdinalIgnoreCase(u"a", u"_"), 0);
  // The case-sensitive comparison orders by code unit, so 'a' (0x61) sorts after '_' (0x5F), the
  // opposite of the ignore-case result above.
  EXPECT_GT(ns::CompareOrdinal(u"a", u"_"), 0);
  EXPECT_LT(ns::CompareOrdinal(u"ABC", u"abc"), 0);
  EXPECT_TRUE(ns::StartsWithOrdinalIgnoreCase(u"Hello", u"hE"));
  // A prefix longer than the string never matches.
  EXPECT_FALSE(ns::StartsWithOrdinalIgnoreCase(u"He", u"hel"));
}

TEST(Trim, AllUnicodeWhiteSpace) {
  // White space beyond ASCII is removed at both ends, while the inner space is kept.
  EXPECT_EQ(ns::Trim(u" \t\r\n\u00A0\u2003\u3000x y\u2028\u0085"), u"x y");
  EXPECT_EQ(ns::Trim(u"   "), u"");
  EXPECT_EQ(ns::Trim(u"\u200Bx"), u"\u200Bx");  // zero width space is not white space
}

}  // namespace
