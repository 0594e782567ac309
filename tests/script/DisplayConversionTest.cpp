// The display helpers of TextUtil under each display-script mode.

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "script/DisplayScript.h"
#include "script/TextUtil.h"

namespace uydict {
namespace {

// The display mode is set through a static call and outlives a test, so the fixture restores
// ShapedArabic after each one and no mode leaks into the next test.
class DisplayConversion : public ::testing::Test {
 protected:
  ~DisplayConversion() override { DisplayScript::SetMode(DisplayScript::ShapedArabic); }
};

TEST_F(DisplayConversion, StartsInShapedMode) {
  EXPECT_EQ(DisplayScript::Mode(), 1);
  // One converter for the process, whichever thread asks.
  const ScriptConverter* elsewhere = nullptr;
  // The address taken on another thread must equal this thread's, so Converter() yields one shared
  // instance rather than one per thread.
  std::thread([&elsewhere] { elsewhere = &DisplayScript::Converter(); }).join();
  EXPECT_EQ(&DisplayScript::Converter(), elsewhere);
}

TEST_F(DisplayConversion, RightToLeftByLanguageAndMode) {
  struct Conversion {
    int mode;
    int lang;
    bool rtl;
  };
  // Language 3 is right to left in every mode listed, language 0 only in mode 1, and languages 1,
  // 2, 4 and 5 are not in mode 1, nor language 1 in mode 3.
  const Conversion cases[] = {
      {1, 0, true}, {2, 0, false}, {3, 0, false}, {7, 0, false},
      {1, 3, true}, {2, 3, true},  {3, 3, true},  {7, 3, true},
      {1, 1, false}, {1, 2, false}, {1, 4, false}, {1, 5, false}, {3, 1, false},
  };
  for (const auto& c : cases) {
    DisplayScript::SetMode(c.mode);
    EXPECT_EQ(TextUtil::IsRightToLeft(c.lang), c.rtl) << c.mode << " " << c.lang;
  }
}

TEST_F(DisplayConversion, LocalizeAndConvertForDisplayByMode) {
  struct Conversion {
    int mode;
    std::u16string text;
    std::u16string localized;
    std::u16string forDisplay;
  };
  // In mode 1 even empty text gets the mark from Localize; mode 2 gives Latin, mode 3 Cyrillic,
  // and modes 0 and 4 leave the text unchanged for both calls.
  const Conversion cases[] = {
      // Shaped in logical order after the right-to-left mark; for display reversed, no mark.
      {1, u"بلا", u"\u200F\uFE91\uFEFC", u"\uFEFC\uFE91"},
      {1, u"", u"\u200F", u""},
      {2, u"سالام", u"salam", u"salam"},
      {2, u"", u"", u""},
      {3, u"سالام", u"салам", u"салам"},
      {0, u"سالام", u"سالام", u"سالام"},
      {4, u"سالام", u"سالام", u"سالام"},
  };
  for (const auto& c : cases) {
    DisplayScript::SetMode(c.mode);
    EXPECT_EQ(TextUtil::Localize(c.text), c.localized) << c.mode;
    EXPECT_EQ(TextUtil::ConvertForDisplay(c.text), c.forDisplay) << c.mode;
  }
}

TEST_F(DisplayConversion, ConvertingAConvertedTextAgainChangesNothing) {
  // Searching from index 1 allows the mark only at the very start, so neither a second Localize
  // nor an input that already begins with the mark may add another.
  for (const std::u16string text : {u"", u"بلا", u"ئۇيغۇرچە سالام", u"\u200Fبلا", u"abc"}) {
    const std::u16string once = TextUtil::Localize(text);
    EXPECT_EQ(TextUtil::Localize(once), once);
    EXPECT_EQ(once.find(u'\u200F', 1), std::u16string::npos);
  }
  EXPECT_EQ(TextUtil::Localize(u"\u200Fبلا"), u"\u200F\uFE91\uFEFC");
}

TEST_F(DisplayConversion, LocalizedTextIsNotDetectedAsLanguageZero) {
  // The prefix lies outside U+0600-U+06FF, and the shaped letters are presentation forms.
  EXPECT_EQ(TextUtil::DetectLanguage(TextUtil::Localize(u"كىتاب")), 1);
}

TEST_F(DisplayConversion, SharedConverterGivesTheSameResultsOnEveryThread) {
  const ScriptConverter& sc = DisplayScript::Converter();
  const std::u16string arabic = u"ئۇيغۇرچە سالام، بالا لاي 12 قول";
  const std::u16string latin = u"salam https://x.example UNESCO mes'ul";
  // Concatenating shaping with unshaping, Arabic to Cyrillic, Latin to Arabic and Cyrillic to
  // Arabic lets one comparison check every conversion at once.
  const auto convert = [&] {
    return sc.UnshapePresentationForms(sc.ShapeArabic(arabic)) + sc.ArabicToCyrillic(arabic) +
           sc.ConvertLatinToArabic(latin, true) + sc.CyrillicToArabic(u"аила");
  };
  const std::u16string expected = convert();
  std::vector<std::u16string> results(4);
  std::vector<std::thread> threads;
  for (auto& result : results) {
    // Each thread writes only its own element of results, so the converter is the only thing the
    // threads share while four of them convert 200 times each.
    threads.emplace_back([&] {
      for (int i = 0; i < 200; ++i) result = convert();
    });
  }
  for (auto& t : threads) t.join();
  for (const auto& result : results) EXPECT_EQ(result, expected);
}

}  // namespace
}  // namespace uydict
