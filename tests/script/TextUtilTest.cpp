/*
 * Checks the language helpers. ParseLanguageCode turns an exact code into its number, and any
 * other input makes it throw an Error that quotes the input. IsSecondaryLanguageCode is true only
 * for languages 1 and 5, and IsPrimaryLanguage only for 0. DetectLanguage picks a language from
 * the scripts in the text, and MatchesPattern returns false for every input tried.
 */
#include <gtest/gtest.h>

#include "script/Error.h"
#include "script/LanguageCodes.h"
#include "script/TextUtil.h"

namespace uydict {
namespace {

TEST(ParseLanguageCode, CodesInTestedOrderGiveTheirNumbers) {
  // These numbers follow the order of kLanguageCodes, so reordering that list means reordering
  // this array.
  const int expected[] = {0, 2, 1, 3, 5, 4};
  for (std::size_t i = 0; i < kLanguageCodes.size(); ++i) {
    EXPECT_EQ(TextUtil::ParseLanguageCode(kLanguageCodes[i].code), expected[i]) << i;
  }
  EXPECT_EQ(TextUtil::ParseLanguageCode(u"ug"), kLanguageUyghur);
  EXPECT_EQ(TextUtil::ParseLanguageCode(u"en"), kLanguageEnglish);
  EXPECT_EQ(TextUtil::ParseLanguageCode(u"zh"), kLanguageChinese);
}

TEST(ParseLanguageCode, AnythingElseThrows) {
  for (std::u16string_view bad : {u"UG", u"ug ", u" ug", u"", u"u", u"xx"}) {
    EXPECT_THROW(TextUtil::ParseLanguageCode(bad), Error);
  }
  try {
    TextUtil::ParseLanguageCode(u"Xy");
    FAIL();
  } catch (const Error& e) {
    EXPECT_NE(std::string(e.what()).find("Xy"), std::string::npos);
  }
}

TEST(IsSecondaryLanguageCode, OnlyLanguagesOneAndFive) {
  int secondary = 0;
  for (const auto& c : kLanguageCodes) {
    const bool expected = c.number == 1 || c.number == 5;
    EXPECT_EQ(TextUtil::IsSecondaryLanguageCode(c.code), expected);
    secondary += expected;
  }
  EXPECT_EQ(secondary, 2);
  EXPECT_FALSE(TextUtil::IsSecondaryLanguageCode(u""));
}

TEST(DetectLanguage, Table) {
  struct Example {
    std::u16string text;
    int expected;
  };
  // Any code in the Arabic block U+0600–U+06FF gives 0, and any in U+4E00–U+9FFF gives 2. Chinese
  // wins over Arabic wherever it stands, and anything else, presentation forms included, gives 1.
  const Example cases[] = {
      {u"", 1},
      {u"hello", 1},
      {u"123 ,.", 1},
      {u"привет", 1},
      {u"ئۇيغۇر", 0},
      {u"ئۇيغۇر中", 2},
      {u"中ئ", 2},
      {u"\u9FFF", 2},
      {u"\uA000", 1},
      {u"\u4DFF", 1},
      {u"\u4E00", 2},
      {u"\u0600", 0},
      {u"\u06FF", 0},
      {u"\u0700", 1},
      {u"\uFE8B\uFEE7\uFB8C", 1},  // presentation forms only
      {u"abc\u0626", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TextUtil::DetectLanguage(c.text), c.expected);
  }
}

TEST(IsPrimaryLanguage, OnlyZero) {
  EXPECT_TRUE(TextUtil::IsPrimaryLanguage(0));
  for (int lang : {1, 2, 3, 4, 5, -1}) EXPECT_FALSE(TextUtil::IsPrimaryLanguage(lang));
}

TEST(MatchesPattern, PlaceholderMatchesNothing) {
  EXPECT_FALSE(TextUtil::MatchesPattern(u""));
  EXPECT_FALSE(TextUtil::MatchesPattern(u"anything at all ئ"));
}

}  // namespace
}  // namespace uydict
