// The application's program in its real window under a virtual X server of the test's own: it
// starts with a fresh data folder and shows the application, and closing the window sends it to
// the background (the current dictionary saved in the user defaults) and ends it with status 0, as
// SIGTERM and SIGINT do. Without a display, or on a driver that shows nothing, it says so on
// standard error and ends with status 1.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "app/Texts.h"
#include "data/DictionaryHandle.h"
#include "data/DictionaryInfo.h"
#include "data/DictionaryManager.h"
#include "platform/ns/Folders.h"
#include "platform/ns/ServiceScope.h"
#include "platform/ns/Text.h"
#include "platform/ns/UserDefaults.h"
#include "platform/ui/Screen.h"
#include "tests/host/ChildProcess.h"
#include "tests/host/VirtualDisplay.h"
#include "tests/main/AppProcess.h"
#include "tests/support/TempDir.h"

namespace maintest {
namespace {

using namespace std::chrono_literals;

constexpr double kTabBarHeight = 49;

// The colours in a band of the window, rows top to bottom in points.
std::set<std::uint32_t> Colours(const hosttest::Screenshot& shot, double scale, double top, double bottom) {
  std::set<std::uint32_t> colours;
  const int first = static_cast<int>(top * scale);
  const int last = std::min(static_cast<int>(bottom * scale), shot.height);
  for (int y = first; y < last; ++y) {
    for (int x = 0; x < shot.width; ++x) colours.insert(shot.At(x, y));
  }
  return colours;
}

// The dictionary a first start makes current: the catalogue's default in the built bundle.
std::u16string DefaultDictionaryId(const testsupport::TempDir& dir) {
  ns::ServiceScope services(dir / "catalogue", UYDICT_BUNDLE_DIR);
  return uydict::DictionaryManager().GetDefault()->Info()->Id();
}

TEST(StartTest, ShowsTheApplicationAndSavesItsStateWhenTheWindowCloses) {
  if (const auto missing = hosttest::VirtualDisplay::MissingTools(); !missing.empty()) {
    GTEST_SKIP() << "needs " << missing.front() << " (deps/render.txt, ./uydict setup)";
  }
  testsupport::TempDir dir;
  const auto data = dir / "data";
  hosttest::VirtualDisplay display;
  AppProcess app(display, data);
  ASSERT_TRUE(app.WaitUntilReady()) << app.Said();

  // The tab bar at the bottom holds the tabs' images and titles, not one flat colour. The
  // frames after the first come when they come: screenshots are taken until one shows them.
  const double tabBarTop = ui::Screen::kHeight - kTabBarHeight;
  const auto deadline = std::chrono::steady_clock::now() + AppProcess::kWait;
  auto shot = app.Capture(dir / "window.xwd");
  while (Colours(shot, app.Scale(), tabBarTop, ui::Screen::kHeight).size() < 3 &&
         std::chrono::steady_clock::now() < deadline) {
    shot = app.Capture(dir / "window.xwd");
  }
  EXPECT_EQ(shot.width, static_cast<int>(ui::Screen::kWidth * app.Scale()));
  EXPECT_EQ(shot.height, static_cast<int>(ui::Screen::kHeight * app.Scale()));
  EXPECT_GE(Colours(shot, app.Scale(), tabBarTop, ui::Screen::kHeight).size(), 3u)
      << "the tab bar shows nothing";
  EXPECT_GE(Colours(shot, app.Scale(), 20, tabBarTop).size(), 3u) << "the search screen shows nothing";

  ASSERT_TRUE(app.Close());
  EXPECT_TRUE(app.WaitForLine("background")) << app.Said();
  EXPECT_TRUE(app.WaitForLine("terminated")) << app.Said();
  EXPECT_EQ(app.Wait(), 0);

  const ns::UserDefaults defaults(ns::Folders(data).UserDefaultsFile());
  const auto saved = defaults.StringForKey(uydict::Texts::CurrentDictionaryKey);
  ASSERT_TRUE(saved) << "no current dictionary in the user defaults";
  EXPECT_EQ(*saved, DefaultDictionaryId(dir));
}

// A stop asked of the process goes the way a closed window does: the state is saved first.
TEST(StartTest, SigtermAndSigintSaveTheStateAndEndTheProgram) {
  if (const auto missing = hosttest::VirtualDisplay::MissingTools(); !missing.empty()) {
    GTEST_SKIP() << "needs " << missing.front() << " (deps/render.txt, ./uydict setup)";
  }
  testsupport::TempDir dir;
  hosttest::VirtualDisplay display;
  for (const int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    const auto data = dir / ("data-" + std::to_string(signal));
    AppProcess app(display, data);
    ASSERT_TRUE(app.WaitUntilReady()) << app.Said();
    app.Process().Signal(signal);
    EXPECT_TRUE(app.WaitForLine("background")) << app.Said();
    EXPECT_TRUE(app.WaitForLine("terminated")) << app.Said();
    EXPECT_EQ(app.Wait(), 0);
    const ns::UserDefaults defaults(ns::Folders(data).UserDefaultsFile());
    EXPECT_TRUE(defaults.StringForKey(uydict::Texts::CurrentDictionaryKey)) << "nothing saved";
  }
}

// Without a display, or on one of SDL's drivers that show nothing, there is no window: no report,
// status 1, nothing saved.
TEST(StartTest, WithoutADisplayOrOnADriverThatShowsNothingItSaysSoAndEnds) {
  const struct {
    const char* name;
    const char* driver;
  } cases[] = {{"no display named", ""}, {"the off-screen driver", "offscreen"}, {"the dummy driver", "dummy"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TempDir dir;
    hosttest::ChildProcess app({UYDICT_MAIN_PROGRAM},
                               {"DISPLAY=", "WAYLAND_DISPLAY=", std::string("SDL_VIDEODRIVER=") + c.driver,
                                "UYDICT_BUNDLE_DIR=" UYDICT_BUNDLE_DIR,
                                "UYDICT_DATA_DIR=" + (dir / "data").string(), "UYDICT_REPORT=1"},
                               hosttest::ChildProcess::Capture::OutputAndErrors);
    EXPECT_EQ(app.ReadLine(AppProcess::kWait), std::nullopt) << "no report without a window";
    EXPECT_EQ(app.Wait(AppProcess::kWait), 1);
    const auto said = app.ErrorLines();
    EXPECT_EQ(std::count_if(said.begin(), said.end(),
                            [](const std::string& line) { return line.starts_with("uydict: no display"); }),
              1)
        << app.Said();
    EXPECT_FALSE(std::filesystem::exists(dir / "data" / "UserDefaults.json"));
  }
}

// An X server that answers the check for a display and then no more (a busy one may, for a
// moment): the window is made on the video the check started, not on an off-screen driver that
// a second start would fall back to, where the program ran with no window ("ready 0").
TEST(StartTest, TheWindowIsMadeOnTheVideoTheCheckForADisplayStarted) {
  if (const auto missing = hosttest::VirtualDisplay::MissingTools(); !missing.empty()) {
    GTEST_SKIP() << "needs " << missing.front() << " (deps/render.txt, ./uydict setup)";
  }
  testsupport::TempDir dir;
  hosttest::VirtualDisplay display;
  const char* asan = std::getenv("ASAN_OPTIONS");
  // SDL opens the X display twice when its video starts: once to see whether it can, once to
  // use it. Its driver is not named, as `./uydict start` names none.
  AppProcess app(display, dir / "data",
                 {"SDL_VIDEODRIVER=", "LD_PRELOAD=" UYDICT_X_OPEN_LIMIT, "UYDICT_TEST_X_OPENS=2",
                  // The library put in front of the program comes before the sanitizer's.
                  "ASAN_OPTIONS=" + std::string(asan != nullptr ? asan : "") + ":verify_asan_link_order=0"});
  ASSERT_TRUE(app.WaitUntilReady()) << "no window seen on the display; " << app.Said();
  ASSERT_TRUE(app.Close());
  EXPECT_TRUE(app.WaitForLine("terminated")) << app.Said();
  EXPECT_EQ(app.Wait(), 0);
}

}  // namespace
}  // namespace maintest
