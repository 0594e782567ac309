/*
 * Keeps one installed wall clock in a slot made once, whose factory gives a system clock, and
 * answers the local date and time from it. Now asks Current for that clock and calls its LocalNow;
 * Install swaps in another clock and returns the one before.
 */
#include "platform/ns/WallClock.h"

#include <chrono>
#include <ctime>

#include "platform/ns/Installed.h"

namespace ns {

namespace {
Installed<WallClock>& Slot() {
  static auto& slot = Installed<WallClock>::Leaked([] { return std::make_shared<WallClock>(); });
  return slot;
}
}  // namespace

WallClock::WallClock(const LocalDateTime& now) : fixed_(now) {}

LocalDateTime WallClock::Now() { return Current()->LocalNow(); }

std::shared_ptr<WallClock> WallClock::Current() { return Slot().Get(); }

std::shared_ptr<WallClock> WallClock::Install(std::shared_ptr<WallClock> clock) {
  return Slot().Install(std::move(clock));
}

// The lock covers only the read of fixed_, so a clock with no fixed time reads the system clock
// without holding it.
LocalDateTime WallClock::LocalNow() const {
  {
    std::lock_guard lock(mutex_);
    if (fixed_) return *fixed_;
  }
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto sinceSecond = now - std::chrono::system_clock::from_time_t(seconds);
  LocalDateTime result;
  result.year = local.tm_year + 1900;
  result.month = local.tm_mon + 1;
  result.day = local.tm_mday;
  result.hour = local.tm_hour;
  result.minute = local.tm_min;
  result.second = local.tm_sec;
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(sinceSecond).count();
  // Milliseconds past the whole second: 12.345 s past it gives 345; a negative difference gives 0.
  result.millisecond = static_cast<int>(ms < 0 ? 0 : ms % 1000);
  return result;
}

void WallClock::SetNow(const LocalDateTime& now) {
  std::lock_guard lock(mutex_);
  fixed_ = now;
}

}  // namespace ns
