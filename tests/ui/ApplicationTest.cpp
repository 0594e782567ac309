/*
 * Tests ui::Application through UiHarness: which URLs reach the installed opener while every
 * request is recorded, that the delegate hears of lifecycle events before notification observers,
 * the status bar's 20-point frame and its effect on the screen's application frame, two simple
 * flags, and ApplicationMain::Run, which creates a registered delegate by name and runs the
 * installed UiLoop.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ns/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationMain.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiLoop.h"
#include "tests/ui/harness/UiHarness.h"

namespace {

using ui::InterfaceOrientation;
using ui::Rect;

// Logs each delegate call it receives; FinishedLaunching answers false so that the answer can be
// seen coming back from Launch.
class Recorder : public ui::ApplicationDelegate {
 public:
  explicit Recorder(std::vector<std::string>& log) : log_(log) {}
  bool FinishedLaunching(ui::Application&, const LaunchOptions&) override {
    log_.push_back("launched");
    return false;
  }
  void DidEnterBackground(ui::Application&) override { log_.push_back("delegate background"); }
  void DidReceiveMemoryWarning(ui::Application&) override { log_.push_back("delegate memory"); }

 private:
  std::vector<std::string>& log_;
};

class ApplicationTest : public ::testing::Test {
 protected:
  uitest::UiHarness ui;
  std::vector<std::string> log;
};

TEST_F(ApplicationTest, OnlyAbsoluteUrlsReachTheOpenerButEveryRequestIsRecorded) {
  std::vector<std::u16string> handed;
  ui.App().SetUrlOpener([&](const std::u16string& url) {
    handed.push_back(url);
    return true;
  });
  // Only the first two reach the opener, and OpenUrl passes on its true; a leading dash, no
  // scheme, a leading digit, an embedded newline and the empty string are refused.
  const std::vector<std::u16string> urls = {
      u"itms-apps://example.invalid/app?id=1", u"mailto:someone@example.invalid",
      u"-display", u"no scheme here", u"1http://x", u"http://x\ny", u""};
  std::vector<bool> results;
  for (const auto& url : urls) results.push_back(ui.App().OpenUrl(url));

  EXPECT_EQ(results, (std::vector<bool>{true, true, false, false, false, false, false}));
  EXPECT_EQ(handed, (std::vector<std::u16string>{urls[0], urls[1]}));
  // Refused URLs are recorded too, in call order.
  EXPECT_EQ(ui.OpenedUrls(), urls);
}

TEST_F(ApplicationTest, WithoutAnOpenerEveryUrlIsRefusedButRecorded) {
  // A standalone application, not the harness's, has no opener and keeps its own record.
  ui::Application application;
  EXPECT_FALSE(application.OpenUrl(u"https://example.invalid/"));
  EXPECT_EQ(application.OpenedUrls(), std::vector<std::u16string>{u"https://example.invalid/"});
}

TEST_F(ApplicationTest, TheDelegateHearsOfEventsBeforeTheNotificationObservers) {
  ui.App().SetDelegate(std::make_shared<Recorder>(log));
  auto& centre = ui.Services().Notifications();
  centre.AddObserver(ns::NotificationCenter::kApplicationDidEnterBackground,
                     [&](const auto&) { log.push_back("observer background"); });
  centre.AddObserver(ns::NotificationCenter::kApplicationDidReceiveMemoryWarning,
                     [&](const auto&) { log.push_back("observer memory"); });

  // Launch passes on the delegate's false.
  EXPECT_FALSE(ui.App().Launch());
  ui.App().EnterBackground();
  ui.App().ReceiveMemoryWarning();
  EXPECT_EQ(log, (std::vector<std::string>{"launched", "delegate background",
                                           "observer background", "delegate memory",
                                           "observer memory"}));
}

TEST_F(ApplicationTest, TheStatusBarIsTwentyPointsAlongTheTopOrSideOfTheScreen) {
  // A 320 x 568 screen: the bar takes the top 20 points and the application frame the 548 below
  // it.
  EXPECT_EQ(ui.App().StatusBarFrame(), Rect(0, 0, 320, 20));
  EXPECT_EQ(ui::Screen::Main().Bounds(), Rect(0, 0, 320, 568));
  EXPECT_EQ(ui::Screen::Main().ApplicationFrame(), Rect(0, 20, 320, 548));
  ui.App().SetStatusBarStyle(ui::StatusBarStyle::LightContent, false);
  EXPECT_EQ(ui.App().StatusBarStyle(), ui::StatusBarStyle::LightContent);
  ui.App().SetStatusBarHidden(true);
  // Hidden, the bar has a zero frame and the application frame is the whole screen.
  EXPECT_EQ(ui.App().StatusBarFrame(), ui::kRectZero);
  EXPECT_EQ(ui::Screen::Main().ApplicationFrame(), Rect(0, 0, 320, 568));
}

TEST_F(ApplicationTest, TerminationAndTheSimulatorAnswerAreSettings) {
  EXPECT_FALSE(ui.App().IsRunningOnSimulator());
  ui.App().SetRunningOnSimulator(true);
  EXPECT_TRUE(ui.App().IsRunningOnSimulator());
  EXPECT_FALSE(ui.TerminationRequested());
  ui.App().Terminate();
  EXPECT_TRUE(ui.TerminationRequested());
}

// A loop that launches the application as the desktop's does, and ends at once.
class LaunchingLoop : public ui::UiLoop {
 public:
  // Records the application it ran and maps a failed launch to 3, so the test can see that Run
  // returns the loop's result.
  int Run(ui::Application& application) override {
    ran = &application;
    return application.Launch() ? 0 : 3;
  }
  ui::Application* ran = nullptr;
};

TEST_F(ApplicationTest, TheEntryPointRunsTheLoopWithTheDelegateOfTheNamedClass) {
  ui::ApplicationMain::Register("Recorder", [this] { return std::make_shared<Recorder>(log); });
  // argc 0, with only the null terminator in argv.
  char* argv[] = {nullptr};
  EXPECT_THROW(ui::ApplicationMain::Run(0, argv, std::nullopt, "Recorder"), std::logic_error)
      << "no loop installed";
  const auto loop = std::make_shared<LaunchingLoop>();
  ui::UiLoop::Install(loop);
  // With a loop installed, an unregistered delegate name and an unknown application class name
  // each throw before anything launches, as the empty log shows.
  EXPECT_THROW(ui::ApplicationMain::Run(0, argv, std::nullopt, "Unknown"), std::invalid_argument);
  EXPECT_THROW(ui::ApplicationMain::Run(0, argv, std::string("OtherApplication"), "Recorder"),
               std::invalid_argument);
  EXPECT_TRUE(log.empty());

  // Recorder's false launch becomes the loop's 3.
  EXPECT_EQ(ui::ApplicationMain::Run(0, argv, std::nullopt, "Recorder"), 3);
  EXPECT_EQ(loop->ran, &ui.App());
  EXPECT_EQ(log, std::vector<std::string>{"launched"});
  EXPECT_NE(std::dynamic_pointer_cast<Recorder>(ui.App().Delegate()), nullptr);
}

}  // namespace
