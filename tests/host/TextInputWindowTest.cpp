// Typing and the clipboard in the real window under a virtual X server of the test's own:
// ASCII keys typed with xdotool reach a text field and its editing-changed handler sees each
// text; a word copied with Ctrl+C in one field is pasted with Ctrl+V in the other through the
// desktop's clipboard. Every wait polls the program's output with a deadline.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/host/ChildProcess.h"
#include "tests/host/VirtualDisplay.h"
#include "tests/support/TempDir.h"

namespace hosttest {
namespace {

using namespace std::chrono_literals;
constexpr auto kWait = 30s;

std::string Seen(const ChildProcess& app) {
  std::string seen;
  for (const auto& line : app.Lines()) seen += line + "\n";
  return "the program said:\n" + seen;
}

TEST(TextInputWindowTest, KeysReachAFieldAndTheClipboardCarriesAWordToAnother) {
  if (const auto missing = VirtualDisplay::MissingTools(); !missing.empty()) {
    GTEST_SKIP() << "needs " << missing.front() << " (deps/render.txt, ./uydict setup)";
  }
  VirtualDisplay display;
  ChildProcess app({UYDICT_TEXT_FIELDS_APP},
                   {display.Environment(), "SDL_VIDEODRIVER=x11", "UYDICT_BUNDLE_DIR=" UYDICT_BUNDLE_DIR},
                   true);
  const auto ready = app.WaitForLine("ready ", kWait);
  ASSERT_TRUE(ready) << Seen(app);
  const std::string window = ready->substr(6, ready->find(' ', 6) - 6);
  const auto pixel = [](double points) { return std::to_string(static_cast<int>(points * 2)); };

  ASSERT_EQ(display.XDoTool({"type", "--window", window, "ab"}), 0);
  for (const char* seen : {"changed a a|", "changed a ab|"}) {
    EXPECT_TRUE(app.WaitForLine(seen, kWait)) << seen << "\n" << Seen(app);
  }
  ASSERT_EQ(display.XDoTool({"key", "--window", window, "Return"}), 0);
  EXPECT_TRUE(app.WaitForLine("return", kWait)) << Seen(app);
  ASSERT_EQ(display.XDoTool({"key", "--window", window, "BackSpace"}), 0);
  EXPECT_TRUE(app.WaitForLine("changed a a|", kWait)) << Seen(app);

  // A double click selects the word; it is copied, then pasted into the second field.
  ASSERT_EQ(display.XDoTool({"mousemove", "--window", window, pixel(20), pixel(120), "click",
                             "--repeat", "2", "1"}),
            0);
  ASSERT_EQ(display.XDoTool({"key", "--window", window, "ctrl+c"}), 0);
  ASSERT_EQ(display.XDoTool({"mousemove", "--window", window, pixel(100), pixel(220), "click", "1"}), 0);
  ASSERT_EQ(display.XDoTool({"key", "--window", window, "ctrl+v"}), 0);
  EXPECT_TRUE(app.WaitForLine("changed b a|", kWait)) << Seen(app);
}

}  // namespace
}  // namespace hosttest
