#pragma once
// What the program tells the tests and benchmarks that start it, on standard output, when the
// environment has UYDICT_REPORT=1: "ready <X11 window id> <scale>" once the first frame is shown,
// "background" after the application went to the background (its state saved: the window closed,
// minimised or hidden), "foreground" after it came back (the window shown again), "terminated"
// just before the program exits. Each line is flushed at once, as its reader waits for it. Nothing is
// printed otherwise.

#include <string_view>

namespace uydict {

class RunReport {
 public:
  static bool Enabled();
  // Writes the line when reporting is on.
  static void Line(std::string_view line);
};

}  // namespace uydict
