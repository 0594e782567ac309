#include "rating/OleDate.h"

#include <algorithm>
#include <cmath>

#include "platform/ns/WallClock.h"

namespace uydict {

namespace {
// 1 January 100 and the day after 31 December 9999.
constexpr double kFirstDay = -657435.0;
constexpr double kEndDay = 2958466.0;
}  // namespace

std::int64_t OleDate::ToTicks(double date) {
  if (std::isnan(date)) return 0;
  date = std::clamp(date, kFirstDay, kEndDay);
  const double whole = std::trunc(date);
  // The fraction counts forward from the start of its day also for days before the epoch.
  const double fraction = std::fabs(date - whole);
  return static_cast<std::int64_t>(whole) * kTicksPerDay +
         std::llround(fraction * static_cast<double>(kTicksPerDay));
}

bool OleDate::AtLeastDaysSince(double now, double then, std::int32_t days) {
  // Two dates of the range lie less than 3.7 million days apart, so a longer span never holds
  // and clamping it keeps the product inside 64 bits.
  constexpr std::int32_t kLongest = 10'000'000;
  const std::int64_t span = std::clamp(days, -kLongest, kLongest) * kTicksPerDay;
  return ToTicks(now) - ToTicks(then) >= span;
}

double OleDate::Now() { return ns::WallClock::Now().ToOleDate(); }

}  // namespace uydict
