// What the window tests take for a guard's line (ChildProcess::IsGuardLine) is what the guards
// write: the desktop loop's for a failed input event and run-loop item, the pool's and the
// background threads' for their work; and none of the other lines the programs write.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/host/Host.h"
#include "platform/ns/RunLoop.h"
#include "platform/ns/RunReporting.h"
#include "platform/ns/Text.h"
#include "platform/ui/Window.h"
#include "tests/host/ChildProcess.h"
#include "tests/ui/harness/UiHarness.h"

namespace hosttest {
namespace {

class GuardLineTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 1); }

  // The lines the console got since the last call.
  std::vector<std::string> Said() {
    std::vector<std::string> said;
    for (const auto& line : ui_.Services().ConsoleLines()) said.push_back(ns::Utf16ToUtf8(line));
    said.erase(said.begin(), said.begin() + static_cast<std::ptrdiff_t>(seen_));
    seen_ += said.size();
    return said;
  }

  uitest::UiHarness ui_{UYDICT_BUNDLE_DIR};
  std::size_t seen_ = 0;
};

TEST_F(GuardLineTest, EveryLineOfTheGuardsIsAGuardLine) {
  {
    ui_.Window()->MakeKeyAndVisible();
    host::Host host(host::DesktopWindow::Options{1, "guard lines"});
    host.SetGuarded(true);
    ns::RunLoop::PostToMain([] { throw std::runtime_error("posted"); });
    ns::RunLoop::PostToMain([] { throw 7; });
    host.Turn();  // one failed item a turn
    host.Turn();
  }
  ns::RunReportingFailure([] { throw std::runtime_error("pooled"); }, "work item");
  ns::RunReportingFailure([] { throw 7; }, "background thread");
  const auto said = Said();
  ASSERT_EQ(said.size(), 4u) << testing::PrintToString(said);
  for (const auto& line : said) EXPECT_TRUE(ChildProcess::IsGuardLine(line)) << line;
}

TEST_F(GuardLineTest, OtherLinesOfTheProgramsAreNot) {
  for (const char* line : {
           "A dictionary could not be read: the definitions file ends before a record",
           "uydict: background work still runs on the way to the background; going on without it",
           "uydict: the X server refused request 18.0 (error 3) about resource 4194305; going on",
           "uydict: the X server refused: request 18.0 (error 3); 2 times in all",
           "uydict: the dictionaries cannot be read: no group",
           "uydict: no display here; start it under a virtual display: xvfb-run -a ./uydict start",
           "Entry page: the favourites could not be read: disk I/O error",
           "user defaults: cannot read /tmp/x/UserDefaults.json; starting empty",
           "ready 4194305 2",
           "",
       }) {
    EXPECT_FALSE(ChildProcess::IsGuardLine(line)) << line;
  }
}

}  // namespace
}  // namespace hosttest
