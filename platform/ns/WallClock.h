#pragma once
// The wall clock: the local date and time, for date texts and day counts. Apart from the run
// loop's monotonic clock, so that a test can set "now" without moving timers. The default one
// reads the system time in the local time zone; a fixed one answers what it was set to.

#include <memory>
#include <mutex>
#include <optional>

#include "platform/ns/LocalDateTime.h"

namespace ns {

class WallClock {
 public:
  WallClock() = default;                         // the system's local time
  explicit WallClock(const LocalDateTime& now);  // fixed at now until set again

  // The installed wall clock's local now.
  static LocalDateTime Now();

  static std::shared_ptr<WallClock> Current();
  // Installs a wall clock (null: the system's again) and returns the previous one.
  static std::shared_ptr<WallClock> Install(std::shared_ptr<WallClock> clock);

  LocalDateTime LocalNow() const;
  void SetNow(const LocalDateTime& now);  // makes this clock fixed

 private:
  mutable std::mutex mutex_;
  std::optional<LocalDateTime> fixed_;
};

}  // namespace ns
