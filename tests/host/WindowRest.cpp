/*
 * Sends numbered rest requests to a window through the display, then reads the program's output
 * for the matching "rest N" line, within one deadline.
 */
#include "tests/host/WindowRest.h"

#include <string>

#include "tests/host/ChildProcess.h"
#include "tests/host/VirtualDisplay.h"

namespace hosttest {

WindowRest::WindowRest(const VirtualDisplay& display, ChildProcess& program, std::uint64_t windowId)
    : display_(display), program_(program), windowId_(windowId) {}

bool WindowRest::Wait(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // Requests count 1, 2, 3, so while waiting for "rest 2" a late "rest 1" from an earlier
  // timed-out wait is skipped.
  const std::int64_t request = ++requests_;
  if (!display_.RequestRest(windowId_, request)) return false;
  const std::string answer = "rest " + std::to_string(request);
  // Answers to earlier requests that came too late are passed over.
  while (true) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // The time left is recomputed on each pass, so skipped lines cannot stretch the deadline.
    if (left.count() <= 0) return false;
    const auto line = program_.WaitForLine("rest ", left);
    if (!line) return false;
    if (*line == answer) return true;
  }
}

}  // namespace hosttest
