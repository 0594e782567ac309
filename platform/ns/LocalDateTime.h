#pragma once
// A local date and time of the wall clock, as the application shows and stores it.

#include <cstdint>

namespace ns {

struct LocalDateTime {
  int year = 1;
  int month = 1;   // 1..12
  int day = 1;     // 1..31
  int hour = 0;    // 0..23
  int minute = 0;
  int second = 0;
  int millisecond = 0;

  // The date as a number of days since midnight of 30 December 1899, the fraction being the
  // time of day (negative dates count back, their fraction forward, as the usual form has it).
  double ToOleDate() const;

  friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

}  // namespace ns
