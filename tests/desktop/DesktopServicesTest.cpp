/*
 * Tests that installing the desktop services gives the application the desktop reachability
 * backend and a URL opener that runs xdg-open. The fixture puts a shell script named xdg-open
 * first on PATH, and Opened() polls for the file that script writes. The tests check that an
 * accepted URL reaches the opener unchanged, that a non-absolute URL never starts it, and that an
 * opener missing from PATH is reported as a failure.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "platform/desktop/DesktopServices.h"
#include "platform/desktop/DesktopUrlOpener.h"
#include "platform/desktop/ReachabilityDesktop.h"
#include "platform/ui/Application.h"
#include "platform/ui/ReachabilityBackend.h"
#include "platform/ui/ReachabilityScripted.h"
#include "tests/support/EnvVar.h"
#include "tests/support/TempDir.h"
#include "tests/ui/harness/UiHarness.h"

namespace desktop {
namespace {

using testsupport::EnvVar;

// A stand-in xdg-open first on the PATH: it writes how many arguments it got and the first one.
class DesktopServicesTest : public ::testing::Test {
 protected:
  DesktopServicesTest() {
    const auto opener = bin_ / "xdg-open";
    // The script writes to a .part file and then renames it, so Opened() sees either no file or
    // the whole file, never a half-written one.
    testsupport::WriteFile(opener, "#!/bin/sh\nprintf '%s\\n%s\\n' \"$#\" \"$1\" > \"$OPENED\".part\n"
                                   "mv \"$OPENED\".part \"$OPENED\"\n");
    chmod(opener.c_str(), 0755);
  }
  // Install replaces the backend for the whole process, so the one found at construction is put
  // back.
  ~DesktopServicesTest() override { ui::ReachabilityBackend::Install(previousBackend_); }

  // What the stand-in wrote, once it has written it (a real child process: polled, with a
  // deadline).
  std::optional<std::string> Opened() const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Polls every 10 ms until the file exists or 20 s pass; nullopt means the opener never wrote.
    while (std::chrono::steady_clock::now() < deadline) {
      if (std::filesystem::exists(opened_)) return testsupport::ReadFile(opened_);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::nullopt;
  }

  uitest::UiHarness ui;
  testsupport::TempDir dir_;
  std::filesystem::path bin_ = dir_.path() / "bin";
  std::filesystem::path opened_ = dir_.path() / "opened.txt";
  std::string searchPath_ = bin_.string() + ":/usr/bin:/bin";
  // Members are initialised in declaration order, so searchPath_ and opened_ must stay declared
  // before the two EnvVar members that take their c_str() pointers.
  EnvVar path_{"PATH", searchPath_.c_str()};
  EnvVar output_{"OPENED", opened_.c_str()};
  std::shared_ptr<ui::ReachabilityBackend> previousBackend_ = ui::ReachabilityBackend::Installed();
};

TEST_F(DesktopServicesTest, InstallingGivesTheApplicationTheDesktopOpenerAndReachability) {
  ASSERT_TRUE(std::dynamic_pointer_cast<ui::ReachabilityScripted>(previousBackend_))
      << "without the desktop's services no network is known";
  DesktopServices::Install(ui.App());
  EXPECT_TRUE(std::dynamic_pointer_cast<ReachabilityDesktop>(ui::ReachabilityBackend::Installed()));

  // The URL reaches the opener as one argument, exactly as given: no shell reads it.
  const std::u16string url = u"https://example.invalid/a b;touch $HOME/x?q='1'&r=\"2\"";
  // The URL holds spaces, a semicolon, $ and quotes; the expected "1" line shows the script
  // received exactly one argument.
  EXPECT_TRUE(ui.App().OpenUrl(url));
  EXPECT_EQ(Opened(), "1\nhttps://example.invalid/a b;touch $HOME/x?q='1'&r=\"2\"\n");
}

TEST_F(DesktopServicesTest, WhatIsNoAbsoluteUrlNeverReachesTheOpener) {
  // The cases are a leading dash, which an opener could read as an option, an empty text, and a
  // newline inside a URL.
  for (const std::u16string url : {u"--help", u"-display", u"", u"http://x\ny"}) {
    EXPECT_FALSE(DesktopUrlOpener::Open(url));
  }
  EXPECT_FALSE(std::filesystem::exists(opened_));
}

TEST_F(DesktopServicesTest, AnOpenerThatCannotStartIsAFailure) {
  const std::string empty = (dir_.path() / "empty").string();
  // PATH holds only a folder with no xdg-open in it, so the opener cannot start.
  EnvVar nowhere("PATH", empty.c_str());
  EXPECT_FALSE(DesktopUrlOpener::Open(u"https://example.invalid/"));
}

}  // namespace
}  // namespace desktop
