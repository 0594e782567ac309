// The screen-pictures tool run as ./uydict pictures runs it, under a virtual X server of the
// test's own: every screen's picture at 320 x 568, replacing the older ones; and a walk that
// cannot be made (the application only shows its fatal alert) leaves the older ones alone.
// Neither writes a line of the loop's guard.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tests/host/ChildProcess.h"
#include "tests/host/VirtualDisplay.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::vector<std::string> kScreens = {"search",  "entry",    "dictionaries", "history",
                                           "favourites", "feedback", "settings"};

struct PngSize {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

// The signature and the header chunk's size; zeros for anything else.
PngSize SizeOf(const std::string& bytes) {
  if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0) {
    return {};
  }
  const auto word = [&](std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
  };
  return {word(16), word(20)};
}

// Runs the tool to its end: its status (-1 when it did not end in time), and no line of the
// loop's guard on its standard error, where the application it runs writes its console.
int RunTool(const hosttest::VirtualDisplay& display, const fs::path& bundle, const fs::path& output) {
  hosttest::ChildProcess tool(
      {UYDICT_SCREEN_PICTURES, output.string()},
      {display.Environment(), "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=x11", "UYDICT_BUNDLE_DIR=" + bundle.string()},
      hosttest::ChildProcess::Capture::OutputAndErrors);
  // What it writes is read as it comes, so that it never waits on a full pipe.
  const auto deadline = std::chrono::steady_clock::now() + 120s;
  std::optional<int> status;
  while (!(status = tool.Wait(50ms)) && std::chrono::steady_clock::now() < deadline) tool.ReadLine(50ms);
  EXPECT_TRUE(tool.GuardLines().empty()) << "the loop's guard caught what a handler let escape; " << tool.Said();
  return status.value_or(-1);
}

std::vector<fs::path> Leftovers(const fs::path& folder) {
  std::vector<fs::path> found;
  for (const auto& file : fs::directory_iterator(folder)) {
    if (file.path().extension() == ".new") found.push_back(file.path());
  }
  return found;
}

class ScreenPicturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const auto missing = hosttest::VirtualDisplay::MissingTools(); !missing.empty()) {
      GTEST_SKIP() << "needs " << missing.front() << " (deps/render.txt, ./uydict setup)";
    }
    display_.emplace();
    testsupport::WriteFile(Output() / "search.png", "older picture");
  }
  fs::path Output() const { return dir_ / "screens"; }

  testsupport::TempDir dir_;
  std::optional<hosttest::VirtualDisplay> display_;
};

TEST_F(ScreenPicturesTest, WritesEveryScreenAtScaleOneOverTheOlderPictures) {
  ASSERT_EQ(RunTool(*display_, UYDICT_BUNDLE_DIR, Output()), 0);
  std::set<std::string> distinct;
  for (const auto& screen : kScreens) {
    SCOPED_TRACE(screen);
    const auto bytes = testsupport::ReadFile(Output() / (screen + ".png"));
    const auto size = SizeOf(bytes);
    EXPECT_EQ(size.width, 320u);
    EXPECT_EQ(size.height, 568u);
    distinct.insert(bytes);
  }
  // Each tap reached its screen: no two pictures are the same.
  EXPECT_EQ(distinct.size(), kScreens.size());
  EXPECT_TRUE(Leftovers(Output()).empty());
}

TEST_F(ScreenPicturesTest, AWalkThatCannotBeMadeLeavesTheOlderPictures) {
  // The built bundle without its dictionaries: the application shows only its fatal alert.
  const auto bundle = dir_ / "bundle";
  fs::create_directories(bundle);
  for (const auto& entry : fs::directory_iterator(UYDICT_BUNDLE_DIR)) {
    if (entry.path().filename() != "Dictionaries") {
      fs::create_symlink(entry.path(), bundle / entry.path().filename());
    }
  }
  EXPECT_EQ(RunTool(*display_, bundle, Output()), 1);
  EXPECT_EQ(testsupport::ReadFile(Output() / "search.png"), "older picture");
  for (const auto& screen : kScreens) {
    if (screen != "search") {
      EXPECT_FALSE(fs::exists(Output() / (screen + ".png"))) << screen;
    }
  }
  EXPECT_TRUE(Leftovers(Output()).empty());
}

}  // namespace
