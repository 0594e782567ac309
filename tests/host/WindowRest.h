#pragma once
// Waits until a program's window has come to rest after what the test did to it: it sends the
// window a rest request and reads the program's output on to its answer, "rest N" for request
// N. The program must answer rest requests (host::Host's rest handler, printed as "rest N").
// A picture taken after the answer shows the screen as the test's clicks and keys left it, not a
// frame of a slide, however slow the machine.
//
//   hosttest::WindowRest rest(display, app, windowId);
//   ASSERT_TRUE(rest.Wait(kWait));
//   const auto shot = display.Capture(windowId, dir / "shot.xwd");

#include <chrono>
#include <cstdint>

namespace hosttest {

class ChildProcess;
class VirtualDisplay;

class WindowRest {
 public:
  WindowRest(const VirtualDisplay& display, ChildProcess& program, std::uint64_t windowId);

  // False when the answer did not come in time or the request could not be sent.
  bool Wait(std::chrono::milliseconds timeout);

 private:
  const VirtualDisplay& display_;
  ChildProcess& program_;
  std::uint64_t windowId_;
  std::int64_t requests_ = 0;
};

}  // namespace hosttest
