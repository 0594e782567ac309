// The display going away under the program in its real window: another X client kills the
// window's connection (xdotool windowkill, as xkill does) or destroys the window. The program
// saves what going to the background saves (here the word just looked up, in the history) and
// ends with a status that says it did not end normally.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "data/HistoryStore.h"
#include "platform/ns/ServiceScope.h"
#include "platform/ui/Geometry.h"
#include "tests/host/VirtualDisplay.h"
#include "tests/main/AppProcess.h"
#include "tests/main/AppWindow.h"
#include "tests/main/ScreenRegions.h"
#include "tests/main/WindowPicture.h"
#include "tests/support/TempDir.h"

namespace maintest {
namespace {

struct Loss {
  const char* name;
  bool (*apply)(const hosttest::VirtualDisplay& display, std::uint64_t window);
};

const Loss kLosses[] = {
    {"ConnectionKilled",
     [](const hosttest::VirtualDisplay& display, std::uint64_t window) {
       return display.XDoTool({"windowkill", std::to_string(window)}) == 0;
     }},
    {"WindowDestroyed",
     [](const hosttest::VirtualDisplay& display, std::uint64_t window) { return display.DestroyWindow(window); }},
};

void PrintTo(const Loss& loss, std::ostream* out) { *out << loss.name; }

class DisplayGoneTest : public ::testing::TestWithParam<Loss> {
 protected:
  void SetUp() override {
    if (const auto missing = hosttest::VirtualDisplay::MissingTools(); !missing.empty()) {
      GTEST_SKIP() << "needs " << missing.front() << " (deps/render.txt, ./uydict setup)";
    }
  }

  testsupport::TempDir dir_;
  const ScreenRegions screens_{UYDICT_BUNDLE_DIR};
};

TEST_P(DisplayGoneTest, TheStateIsSavedBeforeTheEnd) {
  hosttest::VirtualDisplay display;
  AppProcess app(display, dir_ / "data");
  ASSERT_TRUE(app.WaitUntilReady()) << app.Said();
  const AppWindow window(display, app, dir_ / "shot.xwd");
  const ui::Rect label = screens_.CurrentDictionaryLabel();
  const ui::Rect field = screens_.SearchField();
  const ui::Rect accessory = screens_.AccessorySwitchButton();
  const ui::Rect firstRow = screens_.FirstResultRow();
  const ui::Rect toolbar = screens_.EntryToolbar();

  const auto searchTab = window.CaptureUntil([&](const WindowPicture& p) { return p.Ink(label) > 0; });
  ASSERT_TRUE(searchTab) << "the search screen did not show its dictionary; " << app.Said();
  ASSERT_TRUE(window.Click({field.MidX(), field.MidY()}));
  ASSERT_TRUE(window.CaptureUntil([&](const WindowPicture& p) { return !p.SameAs(*searchTab, accessory); }))
      << "no accessory bar under the focused search field; " << app.Said();
  ASSERT_TRUE(window.Type("Afar"));
  ASSERT_TRUE(window.CaptureUntil([&](const WindowPicture& p) { return p.Ink(firstRow) > 0; }))
      << "Afar listed no row; " << app.Said();
  // Its entry page: the word is in the history, in memory only until the state is saved.
  ASSERT_TRUE(window.Keys({"Return"}));
  const std::size_t buttonCount = screens_.EntryToolbarButtonCount();
  ASSERT_TRUE(window.CaptureUntil([&](const WindowPicture& p) {
    return p.InkGroups(toolbar, ScreenRegions::kToolbarButtonGap).size() == buttonCount;
  })) << "the entry page did not slide in; " << app.Said();

  ASSERT_TRUE(GetParam().apply(display, app.WindowId())) << app.Said();
  EXPECT_TRUE(app.WaitForLine("background")) << "ended without saving; " << app.Said();
  const auto status = app.Wait();
  ASSERT_TRUE(status) << "the program runs on without its window; " << app.Said();
  EXPECT_NE(*status, 0);

  ns::ServiceScope services(dir_.path(), UYDICT_BUNDLE_DIR);  // its data folder is the program's
  const uydict::HistoryStore history;
  ASSERT_FALSE(history.Entries()->empty()) << "no history was saved";
  EXPECT_EQ(history.Entries()->front()[0], u"Afar");
}

INSTANTIATE_TEST_SUITE_P(Losses, DisplayGoneTest, ::testing::ValuesIn(kLosses),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace maintest
