/*
 * Formats a local date and time into fixed-width digits, each field zero-padded (month 3 gives
 * "03"), and does the same for the wall clock's now.
 */
#include "platform/ns/DateText.h"

#include <cstdio>

#include "platform/ns/Text.h"
#include "platform/ns/WallClock.h"

namespace ns {

std::u16string DateText::Format(const LocalDateTime& when) {
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", when.year, when.month,
                when.day, when.hour, when.minute, when.second);
  return Utf8ToUtf16(text);
}

std::u16string DateText::Now() { return Format(WallClock::Now()); }

}  // namespace ns
