#pragma once
// What every program that runs the real application does around it: the desktop's services, the
// mail sender, the interface-file loader, the dictionary view's definitions and the window's UI
// loop installed, then the application entered. The program itself (bin/uydict) and the tool that
// takes pictures of its screens differ only in the loop's options.

#include <functional>
#include <memory>

#include "platform/host/HostUiLoop.h"

namespace uydict {

class Program {
 public:
  Program() = delete;

  // Runs the application in the desktop window; `ended` runs once the application has ended
  // normally. No display, or an error on the way: one line on standard error and status 1.
  static int Main(int argc, char** argv, host::HostUiLoop::Options options,
                  const std::function<void()>& ended = {});
  // The same in a loop of the caller's own (a benchmark's, which drives the window itself).
  static int Main(int argc, char** argv, std::shared_ptr<ui::UiLoop> loop,
                  const std::function<void()>& ended = {});
};

}  // namespace uydict
