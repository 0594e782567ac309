#include "rating/OleDate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/ns/LocalDateTime.h"

namespace uydict {
namespace {

constexpr std::int64_t kDay = OleDate::kTicksPerDay;

TEST(OleDateTest, DateNumbersBecomeTicksSinceTheEpoch) {
  const struct {
    const char* name;
    double date;
    std::int64_t ticks;
  } cases[] = {
      {"the epoch", 0.0, 0},
      {"one tick", 1.0 / static_cast<double>(kDay), 1},
      {"a day and six hours", 1.25, kDay + kDay / 4},
      // Before the epoch the whole days count back and the time of day forward.
      {"six in the morning of the day before", -1.25, -kDay + kDay / 4},
      {"not a number counts as the epoch", std::numeric_limits<double>::quiet_NaN(), 0},
      {"far future clamps to the end of year 9999", 1e300, 2958466 * kDay},
      {"far past clamps to year 100", -std::numeric_limits<double>::infinity(), -657435 * kDay},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(OleDate::ToTicks(c.date), c.ticks) << c.name;
  }
}

// Stored dates and the clock's now come from the same conversion; the same time of day some days
// apart must give whole days exactly, or a threshold of N days would hold a tick early or late.
TEST(OleDateTest, SameTimeOfDayDaysApartIsWholeDaysExactly) {
  const struct {
    ns::LocalDateTime then;
    ns::LocalDateTime later;
    std::int64_t days;
  } cases[] = {
      {{2024, 2, 14, 10, 30, 0, 0}, {2024, 3, 15, 10, 30, 0, 0}, 30},
      {{2024, 2, 14, 10, 30, 1, 7}, {2024, 3, 15, 10, 30, 1, 7}, 30},
      {{2023, 12, 31, 23, 59, 59, 999}, {2024, 1, 1, 23, 59, 59, 999}, 1},
      {{2024, 2, 28, 0, 0, 0, 1}, {2024, 3, 29, 0, 0, 0, 1}, 30},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(OleDate::ToTicks(c.later.ToOleDate()) - OleDate::ToTicks(c.then.ToOleDate()),
              c.days * kDay)
        << c.then.year << "-" << c.then.month << "-" << c.then.day;
  }
}

TEST(OleDateTest, AtLeastDaysSince) {
  const double tick = 1.0 / static_cast<double>(kDay);
  const struct {
    const char* name;
    double now;
    double then;
    std::int32_t days;
    bool expected;
  } cases[] = {
      {"exactly 30 days", 30.0, 0.0, 30, true},
      {"30 days less one tick", 30.0, tick, 30, false},
      {"exactly one day in 2024", 45366.4375, 45365.4375, 1, true},
      {"the next stored date after that", 45366.4375, std::nextafter(45365.4375, 1e9), 1, false},
      {"a date still to come is no time ago", 45366.0, 45367.0, 0, false},
      {"no days at all always pass", 45366.0, 45366.0, 0, true},
      {"the longest span never passes", 2958465.0, -657435.0, std::numeric_limits<std::int32_t>::max(),
       false},
      {"a negative span always passes", 45366.0, 45367.0, std::numeric_limits<std::int32_t>::min(),
       true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(OleDate::AtLeastDaysSince(c.now, c.then, c.days), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace uydict
