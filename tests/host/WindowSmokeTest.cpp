// The real window under a virtual X server of the test's own: mouse clicks and drags made with
// xdotool arrive as touches, a pan and a button tap, typing reaches the first responder; a screenshot of the window shows what the
// view tree holds (the program's own painting of it); closing ends the program after it went to
// the background, and no handler let an exception escape to the loop's guard on the way.

#include <gtest/gtest.h>
#include <cairo.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/render/Bitmap.h"
#include "platform/ui/Button.h"
#include "tests/host/ChildProcess.h"
#include "tests/host/VirtualDisplay.h"
#include "tests/host/WindowRest.h"
#include "tests/render/DevelopmentScreen.h"
#include "tests/support/TempDir.h"

namespace hosttest {
namespace {

using namespace std::chrono_literals;

constexpr auto kWait = 30s;

std::vector<double> Numbers(const std::string& line, std::size_t skipWords) {
  std::istringstream in(line);
  std::string word;
  for (std::size_t i = 0; i < skipWords; ++i) in >> word;
  std::vector<double> numbers;
  double n = 0;
  while (in >> n) numbers.push_back(n);
  return numbers;
}

std::uint32_t Rgb(const ui::Color& c) {
  const auto channel = [](double v) { return static_cast<std::uint32_t>(v * 255 + 0.5); };
  return channel(c.red) << 16 | channel(c.green) << 8 | channel(c.blue);
}

bool Close(std::uint32_t a, std::uint32_t b, int tolerance = 2) {
  for (int shift : {0, 8, 16}) {
    const int ca = static_cast<int>((a >> shift) & 0xFF);
    const int cb = static_cast<int>((b >> shift) & 0xFF);
    if (std::abs(ca - cb) > tolerance) return false;
  }
  return true;
}

// The screenshot as a PNG in the test's output folder, to look at.
void WritePicture(const Screenshot& shot, double scale, const std::filesystem::path& file) {
  render::Bitmap bitmap(shot.width, shot.height, scale);
  cairo_surface_t* surface = bitmap.Surface();
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const auto stride = static_cast<std::size_t>(cairo_image_surface_get_stride(surface));
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      const std::uint32_t pixel = 0xFF000000 | shot.At(x, y);
      std::memcpy(data + static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x) * 4, &pixel, 4);
    }
  }
  cairo_surface_mark_dirty(surface);
  std::filesystem::create_directories(file.parent_path());
  bitmap.WritePng(file);
}

TEST(WindowSmokeTest, MouseBecomesTouchesAndTheWindowShowsTheViewTree) {
  if (const auto missing = VirtualDisplay::MissingTools(); !missing.empty()) {
    GTEST_SKIP() << "needs " << missing.front() << " (deps/render.txt, ./uydict setup)";
  }
  testsupport::TempDir dir;
  VirtualDisplay display;
  ChildProcess app({UYDICT_SMOKE_APP, dir.path().string()},
                   {display.Environment(), "SDL_VIDEODRIVER=x11", "UYDICT_BUNDLE_DIR=" UYDICT_BUNDLE_DIR},
                   ChildProcess::Capture::OutputAndErrors);
  const auto ready = app.WaitForLine("ready ", kWait);
  ASSERT_TRUE(ready) << app.Said();
  const std::vector<double> info = Numbers(*ready, 1);
  ASSERT_EQ(info.size(), 2u);
  const std::string window = std::to_string(static_cast<std::uint64_t>(info[0]));
  const double scale = info[1];
  ASSERT_EQ(scale, 2) << "the virtual screen holds the window at the default scale";
  const auto pixel = [&](double points) { return std::to_string(static_cast<int>(points * scale)); };

  // A click in the probe: one touch, down and up where the pointer was, in points.
  ASSERT_EQ(display.XDoTool({"mousemove", "--window", window, pixel(100), pixel(450), "click", "1"}), 0);
  const auto began = app.WaitForLine("touch began", kWait);
  const auto ended = app.WaitForLine("touch ended", kWait);
  ASSERT_TRUE(began && ended) << app.Said();
  const auto down = Numbers(*began, 2);
  const auto up = Numbers(*ended, 2);
  EXPECT_NEAR(down.at(0), 100, 0.5);
  EXPECT_NEAR(down.at(1), 450, 0.5);
  EXPECT_NEAR(up.at(0), 100, 0.5);
  EXPECT_GE(up.at(2), down.at(2)) << "timestamps on the clock, in order";

  // A drag: a pan of the distance moved, with a velocity along it.
  std::vector<std::string> drag{"mousemove", "--window", window, pixel(40), pixel(420), "mousedown", "1"};
  for (int step = 1; step <= 10; ++step) {
    for (const std::string& word :
         {std::string("sleep"), std::string("0.02"), std::string("mousemove"), std::string("--window"),
          window, pixel(40 + 20 * step), pixel(420 + step)}) {
      drag.push_back(word);
    }
  }
  drag.insert(drag.end(), {"mouseup", "1"});
  ASSERT_EQ(display.XDoTool(drag), 0);
  const auto pan = app.WaitForLine("pan ended", kWait);
  ASSERT_TRUE(pan) << app.Said();
  const auto moved = Numbers(*pan, 2);
  EXPECT_NEAR(moved.at(0), 200, 1);
  EXPECT_NEAR(moved.at(1), 10, 1);
  EXPECT_GT(moved.at(2), 0) << "velocity from the touches' timestamps";

  // A tap on the button.
  const auto button = rendertest::DevelopmentScreen::Make().button->Frame();
  ASSERT_EQ(display.XDoTool({"mousemove", "--window", window, pixel(button.MidX()),
                             pixel(button.MidY()), "click", "1"}),
            0);
  EXPECT_TRUE(app.WaitForLine("button tapped", kWait)) << app.Said();

  // The keyboard types into the first responder.
  // (xdotool's type takes every word after it as text, so each command runs on its own.)
  ASSERT_EQ(display.XDoTool({"windowfocus", "--sync", window}), 0);
  ASSERT_EQ(display.XDoTool({"type", "--delay", "30", "uy"}), 0);
  ASSERT_EQ(display.XDoTool({"key", "Return", "BackSpace"}), 0);
  const auto typed = app.WaitForLine("key delete", kWait);
  ASSERT_TRUE(typed) << app.Said();
  std::string text;
  for (const auto& line : app.Lines()) {
    if (line.starts_with("text ")) text += line.substr(5);
  }
  EXPECT_EQ(text, "uy");
  EXPECT_NE(std::find(app.Lines().begin(), app.Lines().end(), "key return"), app.Lines().end());

  // What the window shows, once at rest after the tap's highlight, is what the program painted
  // of its view tree.
  const render::Bitmap own = render::Bitmap::ReadPng(dir / "own.png", scale);
  const std::size_t tolerated =
      static_cast<std::size_t>(own.PixelWidth()) * static_cast<std::size_t>(own.PixelHeight()) / 1000;
  const auto differing = [&](const Screenshot& picture) {
    if (picture.width != own.PixelWidth() || picture.height != own.PixelHeight()) return tolerated + 1;
    std::size_t count = 0;
    for (int y = 0; y < picture.height; ++y) {
      for (int x = 0; x < picture.width; ++x) {
        if (!Close(picture.At(x, y), own.Pixel(x, y) & 0xFFFFFF)) ++count;
      }
    }
    return count;
  };
  WindowRest rest(display, app, static_cast<std::uint64_t>(info[0]));
  ASSERT_TRUE(rest.Wait(kWait)) << "the window did not come to rest; " << app.Said();
  const Screenshot shot = display.Capture(static_cast<std::uint64_t>(info[0]), dir / "window.xwd");
  WritePicture(shot, scale, std::filesystem::path(UYDICT_TEST_OUTPUT) / "window.png");
  ASSERT_EQ(shot.width, own.PixelWidth());
  ASSERT_EQ(shot.height, own.PixelHeight());
  const std::size_t different = differing(shot);
  EXPECT_LT(different, tolerated) << different << " pixels differ";
  const auto at = [&](double x, double y) {
    return shot.At(static_cast<int>(x * scale), static_cast<int>(y * scale));
  };
  EXPECT_TRUE(Close(at(button.X() + 5, button.MidY()), Rgb(rendertest::DevelopmentScreen::kButtonColor)));
  EXPECT_TRUE(Close(at(150, 200), Rgb(rendertest::DevelopmentScreen::kPanelColor)));
  EXPECT_TRUE(Close(at(5, 360), Rgb(rendertest::DevelopmentScreen::kBackground)));
  EXPECT_TRUE(Close(at(300, 555), Rgb(ui::Color::Rgba(0.8, 0.9, 0.8))));

  // Closing: to the background (state saved), then the end.
  app.Signal(SIGTERM);
  EXPECT_TRUE(app.WaitForLine("background", kWait)) << app.Said();
  EXPECT_TRUE(app.WaitForLine("terminated", kWait)) << app.Said();
  EXPECT_EQ(app.Wait(kWait), 0);
  EXPECT_TRUE(app.GuardLines().empty()) << app.Said();
}

}  // namespace
}  // namespace hosttest
