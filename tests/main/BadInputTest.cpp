// Bad input in the real window never ends the program. Over a bundle whose current dictionary's
// definitions file is cut in half, a word is looked up and its entry page left, and then a word
// whose definitions lie past the cut is typed with the computer's keyboard and Return: the
// program still runs, has told the failed read on standard error, and SIGTERM ends it with
// status 0 and the looked-up word in the saved history. Over a data folder it may not read (mode 000, the program run as another user when
// the test runs as root) the history and favourites tabs open, and SIGTERM ends it with status 0.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/DictionaryFormat.h"
#include "data/DictionaryInfoKeys.h"
#include "data/HistoryStore.h"
#include "platform/ns/ServiceScope.h"
#include "platform/ui/Screen.h"
#include "tests/host/ChildProcess.h"
#include "tests/host/VirtualDisplay.h"
#include "tests/main/AppProcess.h"
#include "tests/main/AppWindow.h"
#include "tests/main/ScreenRegions.h"
#include "tests/main/WindowPicture.h"
#include "tests/support/TempDir.h"

namespace maintest {
namespace {

namespace fs = std::filesystem;

// The search screen's console line for a dictionary whose read failed.
constexpr std::string_view kReadFailureLine = "A dictionary could not be read: ";

// The built bundle as links, but for the current dictionary's files: copies, the definitions file
// cut in half.
fs::path DamagedBundle(const fs::path& folder) {
  const fs::path built = UYDICT_BUNDLE_DIR;
  const auto dictionaries = std::string(uydict::metadata::kDictionaryFolderName);
  fs::create_directories(folder / dictionaries);
  for (const auto& entry : fs::directory_iterator(built)) {
    if (entry.path().filename() != dictionaries) fs::create_symlink(entry.path(), folder / entry.path().filename());
  }
  const std::string cut = "en_ug" + std::string(uydict::dictformat::kDefinitionsExtension);
  for (const auto& entry : fs::directory_iterator(built / dictionaries)) {
    const auto target = folder / dictionaries / entry.path().filename();
    if (entry.path().stem() == "en_ug") {
      fs::copy_file(entry.path(), target);
      if (entry.path().filename() == cut) fs::resize_file(target, fs::file_size(target) / 2);
    } else {
      fs::create_symlink(entry.path(), target);
    }
  }
  return folder;
}

class BadInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const auto missing = hosttest::VirtualDisplay::MissingTools(); !missing.empty()) {
      GTEST_SKIP() << "needs " << missing.front() << " (deps/render.txt, ./uydict setup)";
    }
  }

  static void StopAndExpectACleanEnd(AppProcess& app) {
    ASSERT_TRUE(app.Process().Running()) << "the program ended; " << app.Said();
    app.Process().Signal(SIGTERM);
    EXPECT_TRUE(app.WaitForLine("background")) << app.Said();
    EXPECT_TRUE(app.WaitForLine("terminated")) << app.Said();
    EXPECT_EQ(app.Wait(), 0) << app.Said();
  }

  testsupport::TempDir dir_;
  const ScreenRegions screens_{UYDICT_BUNDLE_DIR};
};

TEST_F(BadInputTest, ACutDefinitionsFileNeverEndsTheProgram) {
  hosttest::VirtualDisplay display;
  const auto data = dir_ / "data";
  AppProcess app(display, data, {"UYDICT_BUNDLE_DIR=" + DamagedBundle(dir_ / "bundle").string()});
  ASSERT_TRUE(app.WaitUntilReady()) << app.Said();
  const AppWindow window(display, app, dir_ / "shot.xwd");
  const ui::Rect label = screens_.CurrentDictionaryLabel();
  const ui::Rect tabBar = screens_.TabBar();
  const ui::Rect field = screens_.SearchField();
  const ui::Rect firstRow = screens_.FirstResultRow();
  const ui::Rect accessory = screens_.AccessorySwitchButton();
  const ui::Rect toolbar = screens_.EntryToolbar();

  const auto searchTab = window.CaptureUntil([&](const WindowPicture& p) { return p.Ink(label) > 0; });
  ASSERT_TRUE(searchTab) << "the search screen did not show its dictionary; " << app.Said();
  // Clicks the search field and waits for the accessory bar the computer's keyboard brings.
  const auto focus = [&]() -> std::optional<WindowPicture> {
    const auto before = window.CaptureUntil([](const WindowPicture&) { return true; });
    if (!before || !window.Click({field.MidX(), field.MidY()})) return std::nullopt;
    return window.CaptureUntil([&](const WindowPicture& p) { return !p.SameAs(*before, accessory); });
  };

  // A word before the cut: its row, its entry page, and back.
  ASSERT_TRUE(focus()) << "no accessory bar under the focused search field; " << app.Said();
  ASSERT_TRUE(window.Type("Afar"));
  ASSERT_TRUE(window.CaptureUntil([&](const WindowPicture& p) { return p.Ink(firstRow) > 0; }))
      << "Afar listed no row; " << app.Said();
  ASSERT_TRUE(window.Keys({"Return"}));
  const std::size_t buttonCount = screens_.EntryToolbarButtonCount();
  const auto page = window.CaptureUntil(
      [&](const WindowPicture& p) { return p.InkGroups(toolbar, ScreenRegions::kToolbarButtonGap).size() == buttonCount; });
  ASSERT_TRUE(page) << "the entry page did not slide in; " << app.Said();
  const ui::Rect back = page->InkGroups(toolbar, ScreenRegions::kToolbarButtonGap)[screens_.EntryToolbarButtonIndex("uGobackButton")];
  ASSERT_TRUE(window.Click({back.MidX(), back.MidY()}));
  ASSERT_TRUE(window.CaptureUntil([&](const WindowPicture& p) { return p.SameAs(*searchTab, tabBar); }))
      << "the back button did not bring the tabs back; " << app.Said();

  // Words past the cut, typed and returned: whatever the screen then shows (rows without their
  // definitions, the alert), it settles and the program runs on.
  const auto focused = focus();
  ASSERT_TRUE(focused) << "the search field did not take the keyboard again; " << app.Said();
  // The word the lookup left in the field goes, from its end.
  ASSERT_TRUE(window.Keys({"End", "BackSpace", "BackSpace", "BackSpace", "BackSpace"}));
  // An empty field shows the proverb panel as at the start.
  ASSERT_TRUE(window.CaptureUntil([&](const WindowPicture& p) { return p.SameAs(*searchTab, firstRow); }))
      << "the field kept its word; " << app.Said();
  ASSERT_TRUE(window.Type("zu"));
  ASSERT_TRUE(window.Keys({"Return"}));
  const ui::Rect screen(0, 0, ui::Screen::kWidth, ui::Screen::kHeight);
  EXPECT_TRUE(window.CaptureUntil([&](const WindowPicture& p) { return !p.SameAs(*focused, screen); }))
      << "nothing came of the typing; " << app.Said();
  StopAndExpectACleanEnd(app);
  // What changed the screen was the cut file's failed read, told on the console (and not a
  // handler's failure: the guard's lines fail the test as the AppProcess goes).
  const auto said = app.Process().ErrorLines();
  EXPECT_TRUE(std::any_of(said.begin(), said.end(),
                          [](const std::string& line) { return line.starts_with(kReadFailureLine); }))
      << "the cut definitions file was never read; " << app.Said();

  ns::ServiceScope services(dir_.path(), UYDICT_BUNDLE_DIR);  // its data folder is the program's
  const uydict::HistoryStore history;
  ASSERT_FALSE(history.Entries()->empty()) << "no history was saved";
  EXPECT_EQ(history.Entries()->front()[0], u"Afar");
}

TEST_F(BadInputTest, ADataFolderItMayNotReadNeverEndsTheProgram) {
  // Root reads any folder: the program then runs as another user.
  std::vector<std::string> launcher;
  if (geteuid() == 0) {
    const fs::path setpriv = "/usr/bin/setpriv";
    if (!fs::exists(setpriv)) GTEST_SKIP() << "runs as root and has no " << setpriv << " to run as another user";
    launcher = {setpriv.string(), "--reuid=65534", "--regid=65534", "--clear-groups", "--"};
    // A tree built under a private folder is out of the other user's reach.
    auto probe = launcher;
    probe.insert(probe.end(), {"/bin/sh", "-c", "test -x \"$0\" && test -r \"$1\"", UYDICT_MAIN_PROGRAM,
                               UYDICT_BUNDLE_DIR "/Info.json"});
    hosttest::ChildProcess reach(probe, {}, hosttest::ChildProcess::Capture::Nothing);
    if (reach.Wait(AppProcess::kWait) != 0) {
      GTEST_SKIP() << "runs as root, and the user it would run the program as cannot reach the program or its bundle";
    }
  }
  fs::permissions(dir_.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                   fs::perms::others_read | fs::perms::others_exec);
  const auto data = dir_ / "data";
  fs::create_directories(data / "Library");
  fs::permissions(data, fs::perms::none);
  struct Restore {
    fs::path folder;
    ~Restore() { fs::permissions(folder, fs::perms::owner_all); }  // so the temporary folder goes
  } restore{data};

  hosttest::VirtualDisplay display;
  AppProcess app(display, data, {}, launcher);
  ASSERT_TRUE(app.WaitUntilReady()) << app.Said();
  const AppWindow window(display, app, dir_ / "shot.xwd");
  const ui::Rect tabBar = screens_.TabBar();
  const ui::Rect label = screens_.CurrentDictionaryLabel();
  auto shown = window.CaptureUntil([&](const WindowPicture& p) { return p.Ink(label) > 0; });
  ASSERT_TRUE(shown) << "the search screen did not show its dictionary; " << app.Said();
  for (const std::size_t tab : {ScreenRegions::kHistoryTab, ScreenRegions::kFavouritesTab}) {
    SCOPED_TRACE(tab);
    ASSERT_TRUE(window.Click(screens_.TabCentre(tab)));
    shown = window.CaptureUntil([&](const WindowPicture& p) { return !p.SameAs(*shown, tabBar); });
    ASSERT_TRUE(shown) << "the tab did not open; " << app.Said();
  }
  StopAndExpectACleanEnd(app);
}

}  // namespace
}  // namespace maintest
