/*
 * Counts failures by their place and message so that each is told only on its first coming, and
 * Summary afterwards reports the repeated ones and those past the limit.
 */
#include "platform/host/FailureTally.h"

#include <algorithm>

namespace host {

bool FailureTally::ShouldTellNow(std::string_view what, std::string_view message) {
  const auto known = std::find_if(failures_.begin(), failures_.end(), [&](const Failure& f) {
    return f.what == what && f.message == message;
  });
  if (known != failures_.end()) {
    ++known->count;
    return false;
  }
  // With 32 distinct failures kept, a new one is only counted in untold_, which keeps the list
  // bounded.
  if (failures_.size() >= kMostKept) {
    ++untold_;
    return false;
  }
  failures_.push_back({std::string(what), std::string(message), 1});
  return true;
}

std::vector<std::string> FailureTally::Summary() const {
  std::vector<std::string> lines;
  for (const auto& f : failures_) {
    // A failure seen once was already told when it came.
    if (f.count < 2) continue;
    lines.push_back(f.what + " " + verb_ + ": " + f.message + "; " + std::to_string(f.count) + " times in all");
  }
  if (untold_ > 0) lines.push_back(std::to_string(untold_) + " more failures, not told one by one");
  return lines;
}

}  // namespace host
