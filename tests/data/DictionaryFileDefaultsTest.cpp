#include "data/DictionaryFileDefaults.h"

#include <gtest/gtest.h>

#include "platform/ns/Text.h"

namespace uydict {
namespace {

int Sign(int v) { return (v > 0) - (v < 0); }

TEST(DictionaryFileDefaults, TheTwoOrders) {
  struct Case {
    std::u16string a;
    std::u16string b;
    int primary;
    int exact;
  };
  const Case cases[] = {
      {u"ab", u"AB", 0, 1},
      {u"a", u"ab", -1, -1},
      {u"B", u"a", 1, -1},
      // Case is folded to upper case, so '_' (between the upper and lower letters) sorts after a.
      {u"_", u"a", 1, -1},
      {u"ё", u"Ё", 0, 1},
      {u"ئا", u"ئە", -1, -1},
      {u"", u"", 0, 0},
      {u"", u"a", -1, -1},
  };
  const StringComparison primary = DictionaryFileDefaults::GetComparer(false);
  const StringComparison exact = DictionaryFileDefaults::GetComparer(true);
  for (const auto& c : cases) {
    const auto name = ns::Utf16ToUtf8(c.a) + " / " + ns::Utf16ToUtf8(c.b);
    EXPECT_EQ(Sign(primary(c.a, c.b)), c.primary) << name;
    EXPECT_EQ(Sign(primary(c.b, c.a)), -c.primary) << name;
    EXPECT_EQ(Sign(exact(c.a, c.b)), c.exact) << name;
  }
  // The headword files' byte-level fast path stands in for these two functions and knows them
  // by their address: another comparer, even an equal one, must not be handed out.
  EXPECT_EQ(primary, &ns::CompareOrdinalIgnoreCase);
  EXPECT_EQ(exact, &ns::CompareOrdinal);
}

TEST(DictionaryFileDefaults, Descramble) {
  EXPECT_EQ(DictionaryFileDefaults::Descramble(u""), u"");
  EXPECT_EQ(DictionaryFileDefaults::Descramble(u"x"), u"");
  // Key ' ' (0x20) flips the case bit of ASCII letters.
  EXPECT_EQ(DictionaryFileDefaults::Descramble(u" abC"), u"ABc");
}

}  // namespace
}  // namespace uydict
