// The desktop's clipboard as the pasteboard asks it, under a virtual X server of the test's own,
// with another program of our own on the clipboard: no owner, an owner with a text, one that
// offers no text and one that never answers. Whether there is a text is asked without waiting on
// the owner beyond the limit, once for a silent owner however often it is asked; nothing here
// takes the clipboard over, so the owner keeps its copy.

#include <gtest/gtest.h>

#include <csignal>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/X11Clipboard.h"
#include "tests/host/ChildProcess.h"
#include "tests/host/VirtualDisplay.h"
#include "tests/support/WaitUntil.h"

// Last: Xlib's macros (None, Status, ...) reach only what follows.
#include <X11/Xlib.h>

namespace hosttest {
namespace {

using namespace std::chrono_literals;

std::uint64_t OwnerOn(Display* display) {
  return static_cast<std::uint64_t>(XGetSelectionOwner(display, XInternAtom(display, "CLIPBOARD", False)));
}

TEST(ClipboardTest, AnotherProgramsClipboardIsAskedWithinTheLimitAndNeverTakenOver) {
  if (const auto missing = VirtualDisplay::MissingTools(); !missing.empty()) {
    GTEST_SKIP() << "needs " << missing.front() << " (deps/render.txt, ./uydict setup)";
  }
  VirtualDisplay display;
  Display* test = XOpenDisplay(display.Name().c_str());
  ASSERT_NE(test, nullptr);
  const struct {
    const char* name;
    std::vector<std::string> owner;  // the owner program's mode; none: no owner
    bool hasText;
    std::optional<std::u16string> text;
    int timedOut;
  } cases[] = {
      {"no owner", {}, false, std::nullopt, 0},
      {"an owner with a text", {"text", "k\xC3\xB6" "ch\xC3\xBCr"}, true, u"k\u00F6ch\u00FCr", 0},
      {"an owner that offers no text", {"no-text"}, false, std::nullopt, 0},
      {"an owner that never answers", {"silent"}, false, std::nullopt, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<ChildProcess> owner;
    std::uint64_t ownerWindow = 0;
    if (!c.owner.empty()) {
      std::vector<std::string> argv{UYDICT_CLIPBOARD_OWNER};
      argv.insert(argv.end(), c.owner.begin(), c.owner.end());
      owner = std::make_unique<ChildProcess>(argv, std::vector<std::string>{display.Environment()},
                                             ChildProcess::Capture::OutputAndErrors);
      const auto owning = owner->WaitForLine("owning ", 30s);
      ASSERT_TRUE(owning) << owner->Said();
      ownerWindow = std::stoull(owning->substr(7));
    }
    ASSERT_EQ(OwnerOn(test), ownerWindow);
    const auto clipboard = host::X11Clipboard::Open(display.Name(), host::X11Clipboard::Limits{});
    ASSERT_NE(clipboard, nullptr);
    // Asked as often as the menu shows: a silent owner costs the limit once.
    for (int shown = 0; shown < 3; ++shown) EXPECT_EQ(clipboard->HasText(), c.hasText);
    EXPECT_EQ(clipboard->Text(), c.text);
    EXPECT_EQ(clipboard->TimedOut(), c.timedOut);
    EXPECT_EQ(OwnerOn(test), ownerWindow) << "the owner keeps the clipboard";
    if (owner) {
      owner->Signal(SIGTERM);
      owner->Wait(30s);
    }
  }

  // An owner that answered once and then stops answering (stopped, or its window's id now
  // another program's): no paste is offered on its old answer, and the wait is paid once.
  {
    ChildProcess owner({UYDICT_CLIPBOARD_OWNER, "text", "kept"}, {display.Environment()},
                       ChildProcess::Capture::OutputAndErrors);
    ASSERT_TRUE(owner.WaitForLine("owning ", 30s)) << owner.Said();
    const auto clipboard = host::X11Clipboard::Open(display.Name(), host::X11Clipboard::Limits{});
    ASSERT_NE(clipboard, nullptr);
    EXPECT_TRUE(clipboard->HasText());
    owner.Signal(SIGSTOP);
    for (int shown = 0; shown < 3; ++shown) EXPECT_FALSE(clipboard->HasText()) << "shown " << shown;
    EXPECT_EQ(clipboard->Text(), std::nullopt);
    EXPECT_EQ(clipboard->TimedOut(), 1);
    owner.Signal(SIGCONT);
    EXPECT_TRUE(testsupport::WaitUntil([&] { return clipboard->HasText(); }));
    EXPECT_EQ(clipboard->Text(), std::optional<std::u16string>(u"kept"));
    owner.Signal(SIGTERM);
    owner.Wait(30s);
  }

  // The program's own copy (held by a window that answers nobody here, as SDL's is served only
  // by the window's loop): its text, without asking.
  const Window mine = XCreateSimpleWindow(test, DefaultRootWindow(test), 0, 0, 1, 1, 0, 0, 0);
  XSetSelectionOwner(test, XInternAtom(test, "CLIPBOARD", False), mine, CurrentTime);
  ASSERT_EQ(OwnerOn(test), mine);
  const auto clipboard = host::X11Clipboard::Open(display.Name(), host::X11Clipboard::Limits{});
  clipboard->NoteOwnCopy(u"mine", mine);
  EXPECT_TRUE(clipboard->HasText());
  EXPECT_EQ(clipboard->Text(), std::optional<std::u16string>(u"mine"));
  EXPECT_EQ(clipboard->TimedOut(), 0);
  XCloseDisplay(test);
}

}  // namespace
}  // namespace hosttest
