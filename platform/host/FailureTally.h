#pragma once
// What the window's loop tells of the failures its guard catches. A failure (where it was
// dispatched and its message) is told when it first comes; the same one again is only counted,
// and its count is told once, at the loop's end: a timer that fails at every run writes two lines,
// not one at every run. Past a number of different failures, new ones are counted alone.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace host {

class FailureTally {
 public:
  static constexpr std::size_t kMostKept = 32;

  // `verb` says what befell each in the end's lines: "<what> <verb>: <message>; ...".
  explicit FailureTally(std::string verb = "failed") : verb_(std::move(verb)) {}

  // Whether the failure is to be told now (its first time); either way it is counted.
  bool ShouldTellNow(std::string_view what, std::string_view message);

  // The lines for the end: each failure that came again, with its count, and how many were
  // not told.
  std::vector<std::string> Summary() const;

 private:
  struct Failure {
    std::string what;
    std::string message;
    std::uint64_t count;
  };
  std::string verb_;
  std::vector<Failure> failures_;
  std::uint64_t untold_ = 0;
};

}  // namespace host
