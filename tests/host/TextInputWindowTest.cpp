// Typing and the clipboard in the real window under a virtual X server of the test's own:
// ASCII keys typed with xdotool reach a text field and its editing-changed handler sees each
// text; a word copied with Ctrl+C in one field is pasted with Ctrl+V in the other through the
// desktop's clipboard. Every wait polls the program's output with a deadline; no line of the
// loop's guard comes on its standard error.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/host/ChildProcess.h"
#include "tests/host/VirtualDisplay.h"
#include "tests/support/TempDir.h"

namespace hosttest {
namespace {

using namespace std::chrono_literals;
constexpr auto kLineWait = 30s;

TEST(TextInputWindowTest, KeysReachAFieldAndTheClipboardCarriesAWordToAnother) {
  if (const auto missing = VirtualDisplay::MissingTools(); !missing.empty()) {
    GTEST_SKIP() << "needs " << missing.front() << " (deps/render.txt, ./uydict setup)";
  }
  VirtualDisplay display;
  ChildProcess app({UYDICT_TEXT_FIELDS_APP},
                   {display.Environment(), "SDL_VIDEODRIVER=x11", "UYDICT_BUNDLE_DIR=" UYDICT_BUNDLE_DIR},
                   ChildProcess::Capture::OutputAndErrors);
  const auto ready = app.WaitForLine("ready ", kLineWait);
  ASSERT_TRUE(ready) << app.Said();
  const std::string window = ready->substr(6, ready->find(' ', 6) - 6);
  const auto pixel = [](double points) { return std::to_string(static_cast<int>(points * 2)); };

  ASSERT_EQ(display.XDoTool({"type", "--window", window, "ab"}), 0);
  for (const char* seen : {"changed a a|", "changed a ab|"}) {
    EXPECT_TRUE(app.WaitForLine(seen, kLineWait)) << seen << "\n" << app.Said();
  }
  ASSERT_EQ(display.XDoTool({"key", "--window", window, "Return"}), 0);
  EXPECT_TRUE(app.WaitForLine("return", kLineWait)) << app.Said();
  ASSERT_EQ(display.XDoTool({"key", "--window", window, "BackSpace"}), 0);
  EXPECT_TRUE(app.WaitForLine("changed a a|", kLineWait)) << app.Said();

  // A double click selects the word; it is copied, then pasted into the second field.
  ASSERT_EQ(display.XDoTool({"mousemove", "--window", window, pixel(20), pixel(120), "click",
                             "--repeat", "2", "1"}),
            0);
  ASSERT_EQ(display.XDoTool({"key", "--window", window, "ctrl+c"}), 0);
  ASSERT_EQ(display.XDoTool({"mousemove", "--window", window, pixel(100), pixel(220), "click", "1"}), 0);
  ASSERT_EQ(display.XDoTool({"key", "--window", window, "ctrl+v"}), 0);
  EXPECT_TRUE(app.WaitForLine("changed b a|", kLineWait)) << app.Said();

  // Ended, it has said all it had to: no handler let an exception escape to the loop's guard.
  app.Signal(SIGTERM);
  EXPECT_EQ(app.Wait(kLineWait), 0) << app.Said();
  EXPECT_TRUE(app.GuardLines().empty()) << app.Said();
}

}  // namespace
}  // namespace hosttest
