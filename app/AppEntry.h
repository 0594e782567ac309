#pragma once
// The process's entry into the application: hands control to the toolkit's UI loop with the
// application delegate class.

namespace uydict {

class AppEntry {
 public:
  AppEntry() = delete;

  // Does not return while the application runs; the loop's exit status.
  static int Main(int argc, char** argv);
};

}  // namespace uydict
