// Text copied in another program, pasted into the search field of the real application: another
// X client (xclip) owns the clipboard with a word, after the program started and before it has
// copied anything itself; Ctrl+V in the search field pastes the word and lists what typing it
// lists. The field's text and the rows are read from pictures, against the same screen reached
// by typing the word on the computer's keyboard.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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
using namespace std::chrono_literals;

// A headword of the dictionary the program starts with.
constexpr char kPastedWord[] = "book";

// Whether a client owns the display's clipboard and hands its text over (`xclip -o` ends well).
bool ClipboardOwned(const hosttest::VirtualDisplay& display) {
  hosttest::ChildProcess reader({hosttest::ChildProcess::Find("xclip"), "-o", "-selection", "clipboard"},
                                {display.Environment()},
                                hosttest::ChildProcess::Capture::Output);
  return reader.Wait(5s) == 0;
}

TEST(PasteFromAnotherProgramTest, ACopyInAnotherProgramIsWhatTheFirstPasteInTheSearchFieldGets) {
  if (const auto missing = hosttest::VirtualDisplay::MissingTools(); !missing.empty()) {
    GTEST_SKIP() << "needs " << missing.front() << " (deps/render.txt, ./uydict setup)";
  }
  if (hosttest::ChildProcess::Find("xclip").empty()) GTEST_SKIP() << "needs xclip (deps/render.txt)";
  testsupport::TempDir dir;
  const ScreenRegions screens{UYDICT_BUNDLE_DIR};
  const ui::Rect field = screens.SearchField();
  const ui::Rect label = screens.CurrentDictionaryLabel();
  const ui::Rect firstRow = screens.FirstResultRow();
  const ui::Rect rows(firstRow.X(), firstRow.Y(), firstRow.Width(), 3 * firstRow.Height());

  hosttest::VirtualDisplay display;
  AppProcess app(display, dir / "data");
  ASSERT_TRUE(app.WaitUntilReady()) << app.Said();
  const AppWindow window(display, app, dir / "shot.xwd");
  const auto empty = window.CaptureUntil([&](const WindowPicture& p) { return p.Ink(label) > 0; });
  ASSERT_TRUE(empty) << "the search screen did not show its dictionary; " << app.Said();

  // The word typed, then the field left (a tap beside it ends editing): the field shows the word
  // without a caret, over the rows it lists.
  const auto leave = [&] { return window.Click({label.MidX(), label.MidY()}); };
  ASSERT_TRUE(window.Click({field.MidX(), field.MidY()}));
  ASSERT_TRUE(window.Type(kPastedWord));
  ASSERT_TRUE(leave());
  const auto typed = window.CaptureUntil(
      [&](const WindowPicture& p) { return p.Ink(rows) > 0 && !p.SameAs(*empty, field); });
  ASSERT_TRUE(typed) << "the typed word listed no rows; " << app.Said();

  // Emptied again by the keyboard (the tap put the caret where it fell): nothing was copied in
  // the program.
  ASSERT_TRUE(window.Click({field.MidX(), field.MidY()}));
  std::vector<std::string> keys{"End"};
  keys.insert(keys.end(), sizeof kPastedWord - 1, "BackSpace");
  ASSERT_TRUE(window.Keys(keys));
  ASSERT_TRUE(leave());
  ASSERT_TRUE(window.CaptureUntil([&](const WindowPicture& p) { return p.SameAs(*empty, field); }))
      << "the field did not empty; " << app.Said();

  // Another program copies the word: it owns the clipboard until the test ends it.
  const fs::path text = dir / "copied.txt";
  std::ofstream(text) << kPastedWord;
  hosttest::ChildProcess other({hosttest::ChildProcess::Find("xclip"), "-quiet", "-selection", "clipboard",
                                text.string()},
                               {display.Environment()}, hosttest::ChildProcess::Capture::Nothing);
  // Nothing else on the test's own display owns the clipboard: once one owns it, xclip does.
  const auto deadline = std::chrono::steady_clock::now() + AppWindow::kStep;
  while (!ClipboardOwned(display)) {
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "xclip did not take the clipboard";
  }

  ASSERT_TRUE(window.Click({field.MidX(), field.MidY()}));
  ASSERT_TRUE(window.Keys({"ctrl+v"}));
  ASSERT_TRUE(leave());
  const auto pasted = window.CaptureUntil(
      [&](const WindowPicture& p) { return p.SameAs(*typed, field) && p.SameAs(*typed, rows); });
  EXPECT_TRUE(pasted) << "the field does not show the copied word over its rows; " << app.Said();

  other.Signal(SIGTERM);
  ASSERT_TRUE(app.Close()) << app.Said();
  EXPECT_EQ(app.Wait(), 0) << app.Said();
}

}  // namespace
}  // namespace maintest
