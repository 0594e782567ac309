// The display going away under the program in its real window: another X client kills the
// window's connection (xdotool windowkill, as xkill does) or destroys the window, or the X server
// ends. The program saves what going to the background saves (here the word just looked up, in
// the history) and ends with status 1, through the way out that each loss takes, also where the
// window's end is found out only by a request refused about it. What is not a loss leaves the
// session going: a request the server refused about another client's window (a paste asked for
// from a window that went before the answer), told once and counted at the end, and the window
// minimised under a window manager, which sends the application to the background (the history
// saved) until the window is shown again.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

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

// The lines of standard error that hold `text`.
std::size_t LinesWith(const hosttest::ChildProcess& process, const std::string& text) {
  const auto lines = process.ErrorLines();
  return static_cast<std::size_t>(std::count_if(
      lines.begin(), lines.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; }));
}

class RealWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const auto missing = hosttest::VirtualDisplay::MissingTools(); !missing.empty()) {
      GTEST_SKIP() << "needs " << missing.front() << " (deps/render.txt, ./uydict setup)";
    }
  }

  static void StartWindowManager(hosttest::VirtualDisplay& display) {
    if (hosttest::ChildProcess::Find("twm").empty()) GTEST_SKIP() << "needs twm (deps/render.txt, ./uydict setup)";
    ASSERT_TRUE(display.StartWindowManager());
  }

  // Types Afar into the search field, which keeps the focus, and waits for its row.
  void TypeAfar(const AppWindow& window, AppProcess& app) const {
    const ui::Rect label = screens_.CurrentDictionaryLabel();
    const ui::Rect field = screens_.SearchField();
    const ui::Rect accessory = screens_.AccessorySwitchButton();
    const ui::Rect firstRow = screens_.FirstResultRow();
    const auto searchTab = window.CaptureUntil([&](const WindowPicture& p) { return p.Ink(label) > 0; });
    ASSERT_TRUE(searchTab) << "the search screen did not show its dictionary; " << app.Said();
    ASSERT_TRUE(window.Click({field.MidX(), field.MidY()}));
    ASSERT_TRUE(window.CaptureUntil([&](const WindowPicture& p) { return !p.SameAs(*searchTab, accessory); }))
        << "no accessory bar under the focused search field; " << app.Said();
    ASSERT_TRUE(window.Type("Afar"));
    ASSERT_TRUE(window.CaptureUntil([&](const WindowPicture& p) { return p.Ink(firstRow) > 0; }))
        << "Afar listed no row; " << app.Said();
  }

  // Looks up Afar and opens its entry page: the word is in the history, in memory only until the
  // state is saved.
  void OpenAfar(const AppWindow& window, AppProcess& app) const {
    ASSERT_NO_FATAL_FAILURE(TypeAfar(window, app));
    const ui::Rect toolbar = screens_.EntryToolbar();
    ASSERT_TRUE(window.Keys({"Return"}));
    const std::size_t buttonCount = screens_.EntryToolbarButtonCount();
    ASSERT_TRUE(window.CaptureUntil([&](const WindowPicture& p) {
      return p.InkGroups(toolbar, ScreenRegions::kToolbarButtonGap).size() == buttonCount;
    })) << "the entry page did not slide in; " << app.Said();
  }

  // The history the program saved in its data folder, newest first.
  std::vector<std::u16string> SavedHistory() const {
    ns::ServiceScope services(dir_.path(), UYDICT_BUNDLE_DIR);  // its data folder is the program's
    const uydict::HistoryStore history;
    std::vector<std::u16string> words;
    for (const auto& entry : *history.Entries()) words.push_back(entry[0]);
    return words;
  }

  testsupport::TempDir dir_;
  const ScreenRegions screens_{UYDICT_BUNDLE_DIR};
};

struct Loss {
  const char* name;
  bool (*apply)(const hosttest::VirtualDisplay& display, std::uint64_t window);
  // What the program says of it: each loss has its own way out.
  const char* told;
  // Under a window manager, which holds the window in a frame of its own.
  bool managed = false;
};

const Loss kLosses[] = {
    {"ConnectionKilled",
     [](const hosttest::VirtualDisplay& display, std::uint64_t window) {
       return display.XDoTool({"windowkill", std::to_string(window)}) == 0;
     },
     "the connection to the X server was lost; saving and ending"},
    {"WindowDestroyed",
     [](const hosttest::VirtualDisplay& display, std::uint64_t window) { return display.DestroyWindow(window); },
     "another X client destroyed the window; saving and ending"},
    {"ManagedWindowDestroyed",
     [](const hosttest::VirtualDisplay& display, std::uint64_t window) { return display.DestroyWindow(window); },
     "another X client destroyed the window; saving and ending", true},
    {"ServerEnded",
     [](const hosttest::VirtualDisplay& display, std::uint64_t) {
       display.EndServer();
       return true;
     },
     "the connection to the X server was lost; saving and ending"},
};

void PrintTo(const Loss& loss, std::ostream* out) { *out << loss.name; }

class DisplayGoneTest : public RealWindowTest, public ::testing::WithParamInterface<Loss> {};

TEST_P(DisplayGoneTest, TheStateIsSavedBeforeTheEnd) {
  hosttest::VirtualDisplay display;
  if (GetParam().managed) {
    ASSERT_NO_FATAL_FAILURE(StartWindowManager(display));
  }
  if (IsSkipped()) return;
  AppProcess app(display, dir_ / "data");
  ASSERT_TRUE(app.WaitUntilReady()) << app.Said();
  const AppWindow window(display, app, dir_ / "shot.xwd");
  ASSERT_NO_FATAL_FAILURE(OpenAfar(window, app));

  ASSERT_TRUE(GetParam().apply(display, app.WindowId())) << app.Said();
  EXPECT_TRUE(app.WaitForLine("background")) << "ended without saving; " << app.Said();
  const auto status = app.Wait();
  ASSERT_TRUE(status) << "the program runs on without its window; " << app.Said();
  EXPECT_EQ(*status, 1) << app.Said();
  EXPECT_EQ(LinesWith(app.Process(), GetParam().told), 1u) << app.Said();
  // The window's end is told by the window system, not found out by a request refused on it;
  // and no refusal reaches Xlib's default handler, which ends the process on its own.
  EXPECT_EQ(LinesWith(app.Process(), "refused"), 0u) << app.Said();
  EXPECT_EQ(LinesWith(app.Process(), "X Error of failed request"), 0u) << app.Said();

  const auto history = SavedHistory();
  ASSERT_FALSE(history.empty()) << "no history was saved";
  EXPECT_EQ(history.front(), u"Afar");
}

INSTANTIATE_TEST_SUITE_P(Losses, DisplayGoneTest, ::testing::ValuesIn(kLosses),
                         [](const auto& test) { return std::string(test.param.name); });

// Where the window system does not tell of the window's end (XDestroyUnheard), the program
// finds it out when the X server refuses its next request about the window, here the frame of
// the caret's blink in the focused search field. That ends the session as the window's end does:
// the state saved, one line of why, and status 1.
TEST_F(RealWindowTest, ARequestRefusedBecauseTheWindowIsGoneSavesAndEnds) {
  hosttest::VirtualDisplay display;
  const char* asan = std::getenv("ASAN_OPTIONS");
  AppProcess app(display, dir_ / "data",
                 {"LD_PRELOAD=" UYDICT_X_DESTROY_UNHEARD,
                  // The library put in front of the program comes before the sanitizer's.
                  "ASAN_OPTIONS=" + std::string(asan != nullptr ? asan : "") + ":verify_asan_link_order=0"});
  ASSERT_TRUE(app.WaitUntilReady()) << app.Said();
  const AppWindow window(display, app, dir_ / "shot.xwd");
  const ui::Rect tabBar = screens_.TabBar();
  const ui::Rect label = screens_.CurrentDictionaryLabel();
  const auto tabs = window.CaptureUntil([&](const WindowPicture& p) { return p.Ink(label) > 0; });
  ASSERT_TRUE(tabs) << app.Said();
  ASSERT_NO_FATAL_FAILURE(OpenAfar(window, app));
  const auto page = window.Capture();
  const auto buttons = page.InkGroups(screens_.EntryToolbar(), ScreenRegions::kToolbarButtonGap);
  const ui::Rect back = buttons.at(screens_.EntryToolbarButtonIndex("uGobackButton"));
  ASSERT_TRUE(window.Click({back.MidX(), back.MidY()}));
  ASSERT_TRUE(window.CaptureUntil([&](const WindowPicture& p) { return p.SameAs(*tabs, tabBar); }))
      << "the back button did not bring the tabs back; " << app.Said();
  const ui::Rect field = screens_.SearchField();
  ASSERT_TRUE(window.Click({field.MidX(), field.MidY()}));
  ASSERT_TRUE(app.WaitUntilAtRest()) << app.Said();

  ASSERT_TRUE(display.DestroyWindow(app.WindowId())) << app.Said();
  EXPECT_TRUE(app.WaitForLine("background")) << "ended without saving; " << app.Said();
  const auto status = app.Wait();
  ASSERT_TRUE(status) << "the program runs on without its window; " << app.Said();
  EXPECT_EQ(*status, 1) << app.Said();
  EXPECT_EQ(LinesWith(app.Process(), "because the window is gone; saving and ending"), 1u) << app.Said();
  EXPECT_EQ(LinesWith(app.Process(), "another X client destroyed the window"), 0u) << "heard of it after all";
  EXPECT_EQ(LinesWith(app.Process(), "X Error of failed request"), 0u) << app.Said();
  const auto history = SavedHistory();
  ASSERT_FALSE(history.empty()) << "no history was saved";
  EXPECT_EQ(history.front(), u"Afar");
}

// A paste asked for by a window that is gone before the answer: the program's answer is refused
// by the server. That is told once, the session goes on to a normal close, and its end tells
// how often each refusal came.
TEST_F(RealWindowTest, ARequestRefusedAboutAnotherClientsWindowLeavesTheSessionGoing) {
  hosttest::VirtualDisplay display;
  AppProcess app(display, dir_ / "data");
  ASSERT_TRUE(app.WaitUntilReady()) << app.Said();
  const AppWindow window(display, app, dir_ / "shot.xwd");
  ASSERT_NO_FATAL_FAILURE(TypeAfar(window, app));
  // The search field's word copied: the program owns the clipboard.
  ASSERT_TRUE(window.Keys({"ctrl+a", "ctrl+c"}));
  ASSERT_TRUE(app.WaitUntilAtRest()) << app.Said();

  ASSERT_TRUE(display.AskForClipboardAndVanish()) << "the copy left the clipboard without an owner; " << app.Said();
  ASSERT_TRUE(app.WaitUntilAtRest()) << "the program did not go on; " << app.Said();
  // "uydict: the X server refused request 18.0 (error 3) about resource 123; going on": each
  // refused request once, by what was refused.
  std::vector<std::string> refused;
  for (const auto& line : app.Process().ErrorLines()) {
    const std::string told = "uydict: the X server refused ";
    const auto about = line.find(" about resource ");
    if (line.rfind(told, 0) == 0 && about != std::string::npos) {
      refused.push_back(line.substr(told.size(), about - told.size()));
    }
  }
  EXPECT_FALSE(refused.empty()) << "nothing was refused; " << app.Said();
  // The same again, about another window: counted, not told again.
  ASSERT_TRUE(display.AskForClipboardAndVanish()) << app.Said();
  ASSERT_TRUE(app.WaitUntilAtRest()) << "the program did not go on; " << app.Said();
  EXPECT_EQ(LinesWith(app.Process(), "the X server refused"), refused.size()) << app.Said();
  EXPECT_EQ(LinesWith(app.Process(), "saving and ending"), 0u) << app.Said();

  ASSERT_TRUE(app.Close());
  EXPECT_TRUE(app.WaitForLine("terminated")) << app.Said();
  EXPECT_EQ(app.Wait(), 0) << app.Said();
  // At the end, how often each came, once.
  for (const auto& request : refused) {
    EXPECT_EQ(LinesWith(app.Process(), "uydict: the X server refused: " + request + "; 2 times in all"), 1u)
        << app.Said();
  }
}

// Under a window manager, minimised is the phone's going to the background: the history is
// saved at once, and the program says so; restored, it comes back to the foreground and goes on.
TEST_F(RealWindowTest, AMinimisedWindowSavesTheHistoryAndRestoredComesToTheForeground) {
  hosttest::VirtualDisplay display;
  ASSERT_NO_FATAL_FAILURE(StartWindowManager(display));
  if (IsSkipped()) return;
  AppProcess app(display, dir_ / "data");
  ASSERT_TRUE(app.WaitUntilReady()) << app.Said();
  const AppWindow window(display, app, dir_ / "shot.xwd");
  ASSERT_NO_FATAL_FAILURE(OpenAfar(window, app));
  EXPECT_TRUE(SavedHistory().empty()) << "saved before it went to the background";

  ASSERT_EQ(display.XDoTool({"windowminimize", "--sync", app.WindowText()}), 0) << app.Said();
  ASSERT_TRUE(app.WaitForLine("background")) << "minimised, it did not go to the background; " << app.Said();
  const auto history = SavedHistory();
  ASSERT_FALSE(history.empty()) << "minimised, it saved no history";
  EXPECT_EQ(history.front(), u"Afar");

  ASSERT_EQ(display.XDoTool({"windowmap", "--sync", app.WindowText()}), 0) << app.Said();
  ASSERT_TRUE(app.WaitForLine("foreground")) << "restored, it did not come back; " << app.Said();
  ASSERT_TRUE(app.WaitUntilAtRest()) << app.Said();
  ASSERT_TRUE(app.Close());
  EXPECT_TRUE(app.WaitForLine("terminated")) << app.Said();
  EXPECT_EQ(app.Wait(), 0) << app.Said();
}

}  // namespace
}  // namespace maintest
