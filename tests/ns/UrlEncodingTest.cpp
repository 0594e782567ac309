// Both URL encodings over the characters that break URLs and over the scripts the application
// shows.

#include <gtest/gtest.h>

#include <string>

#include "platform/ns/UrlEncoding.h"

namespace {

struct Case {
  std::u16string text;
  std::u16string form;
  std::u16string percent;
};

TEST(UrlEncodingTest, EncodesEveryTroublesomeCharacterInBothForms) {
  const Case cases[] = {
      {u"a b", u"a+b", u"a%20b"},
      {u"1+1", u"1%2B1", u"1%2B1"},
      {u"a&b=c", u"a%26b%3Dc", u"a%26b%3Dc"},
      {u"100%", u"100%25", u"100%25"},
      {u"#top", u"%23top", u"%23top"},
      {u"?x/y", u"%3Fx%2Fy", u"%3Fx%2Fy"},
      {u"line\nnext\r\n", u"line%0Anext%0D%0A", u"line%0Anext%0D%0A"},
      {u"A-z_0.9~*", u"A-z_0.9%7E*", u"A-z_0.9~%2A"},
      // Uyghur: U+0643 U+0649 U+062A
      {u"\u0643\u0649\u062A", u"%D9%83%D9%89%D8%AA", u"%D9%83%D9%89%D8%AA"},
      // Chinese: U+5B57 U+5178
      {u"\u5B57\u5178", u"%E5%AD%97%E5%85%B8", u"%E5%AD%97%E5%85%B8"},
      // A surrogate pair (U+1F600) is one character of four bytes.
      {u"\U0001F600", u"%F0%9F%98%80", u"%F0%9F%98%80"},
      // A lone surrogate is sent as U+FFFD rather than as broken bytes.
      {std::u16string(1, u'\xD800'), u"%EF%BF%BD", u"%EF%BF%BD"},
      {u"", u"", u""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ns::UrlEncoding::FormEncode(c.text), c.form);
    EXPECT_EQ(ns::UrlEncoding::PercentEncode(c.text), c.percent);
  }
}

TEST(UrlEncodingTest, PercentEncodingKeepsOnlyTheAskedAsciiCharacters) {
  EXPECT_EQ(ns::UrlEncoding::PercentEncode(u"me@example.org?cc=x", u"@"),
            u"me@example.org%3Fcc%3Dx");
  // Keeping is by character, never by byte of a longer character.
  EXPECT_EQ(ns::UrlEncoding::PercentEncode(u"\u00E9", u"\u00C3"), u"%C3%A9");
}

}  // namespace
