#pragma once
// Date numbers as the rating prompt stores them: the local date and time as days since midnight
// of 30 December 1899, the fraction being the time of day (negative numbers count their whole
// days back and their fraction forward). Elapsed times are compared in whole ticks of 100 ns, so
// that "at least N days" means exactly N times 24 hours, not N days give or take a rounding.

#include <cstdint>

namespace uydict {

class OleDate {
 public:
  static constexpr std::int64_t kTicksPerDay = 864'000'000'000;

  // Ticks since midnight of 30 December 1899. A number outside the form's range (years 100 to
  // 9999) counts as the nearest end of it, and one that is not a number counts as 0, so that a
  // damaged stored value cannot overflow the count.
  static std::int64_t ToTicks(double date);

  // Whether at least `days` times 24 hours lie between `then` and `now`.
  static bool AtLeastDaysSince(double now, double then, std::int32_t days);

  // The wall clock's local now as a date number.
  static double Now();
};

}  // namespace uydict
