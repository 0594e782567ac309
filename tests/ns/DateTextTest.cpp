/*
 * Checks the fixed text form of local dates, their OLE day numbers, and the wall clock, which
 * reads the time set by the test services or otherwise a plausible system time.
 */
#include <gtest/gtest.h>

#include "platform/ns/DateText.h"
#include "platform/ns/LocalDateTime.h"
#include "platform/ns/Text.h"
#include "platform/ns/WallClock.h"
#include "tests/ns/Services.h"

namespace nstest {
namespace {

TEST(DateText, FixedDigitsPadded) {
  struct Case {
    ns::LocalDateTime when;
    std::u16string text;
  };
  const Case cases[] = {
      {{2024, 3, 5, 7, 8, 9, 999}, u"2024-03-05 07:08:09"},  // milliseconds are not shown
      {{1999, 12, 31, 23, 59, 59, 0}, u"1999-12-31 23:59:59"},
      {{987, 1, 1, 0, 0, 0, 0}, u"0987-01-01 00:00:00"},
  };
  for (const Case& c : cases) EXPECT_EQ(ns::DateText::Format(c.when), c.text);
}

TEST(LocalDateTime, OleDateNumbers) {
  struct Case {
    ns::LocalDateTime when;
    double days;
  };
  // The whole part counts days from 1899-12-30, and the fraction is the time of day.
  const Case cases[] = {
      {{1899, 12, 30, 0, 0, 0, 0}, 0.0},
      {{1900, 1, 1, 0, 0, 0, 0}, 2.0},
      {{2024, 3, 15, 12, 0, 0, 0}, 45366.5},
      {{2000, 2, 29, 18, 0, 0, 0}, 36585.75},  // leap day
      {{1899, 12, 29, 6, 0, 0, 0}, -1.25},     // before the epoch the fraction counts forward
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(c.when.ToOleDate(), c.days) << ns::Utf16ToUtf8(ns::DateText::Format(c.when));
  }
}

using WallClockTest = ServicesTest;

TEST_F(WallClockTest, NowIsWhatTheTestSet) {
  // The services fixture starts the wall clock at this time, before any SetNow.
  EXPECT_EQ(ns::DateText::Now(), u"2024-03-15 10:30:00");
  services_.Wall().SetNow({2025, 1, 2, 3, 4, 5, 0});
  EXPECT_EQ(ns::DateText::Now(), u"2025-01-02 03:04:05");
}

TEST(WallClock, SystemTimeIsAValidLocalDate) {
  const ns::LocalDateTime now = ns::WallClock().LocalNow();
  // The system time is unknown, so only loose bounds are checked.
  EXPECT_GE(now.year, 2020);
  EXPECT_GE(now.month, 1);
  EXPECT_LE(now.month, 12);
  EXPECT_LE(now.millisecond, 999);
}

}  // namespace
}  // namespace nstest
