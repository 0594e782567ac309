#pragma once
// The one date text of the application (favourites and history): local date and time as
// "yyyy-MM-dd HH:mm:ss". Fixed digits, independent of the user's locale, so stored texts read the
// same everywhere; two texts made in the same second are equal.

#include <string>

#include "platform/ns/LocalDateTime.h"

namespace ns {

class DateText {
 public:
  static std::u16string Format(const LocalDateTime& when);
  // The wall clock's now, formatted.
  static std::u16string Now();
};

}  // namespace ns
