#include <atomic>
#include <cstdlib>
#include <optional>

#include "platform/ns/BackgroundThread.h"
#include "platform/ns/RunLoop.h"
#include "platform/ns/UserDefaults.h"
#include "tests/ns/Services.h"

namespace nstest {
namespace {

using ServiceScopeTest = ServicesTest;

TEST_F(ServiceScopeTest, InnerScopeReplacesEveryServiceAndPutsThemBack) {
  auto outerLoop = ns::RunLoop::Main();
  auto outerDefaults = ns::UserDefaults::Standard();
  auto outerConsole = ns::Console::Current();
  {
    testsupport::TempDir inner;
    ns::ServiceScope scope(inner.path());
    EXPECT_NE(ns::RunLoop::Main(), outerLoop);
    EXPECT_EQ(ns::UserDefaults::Standard()->File(), inner / "data" / "UserDefaults.json");
    ns::Console::WriteLine("inner");
    EXPECT_EQ(scope.ConsoleLines().size(), 1u);
  }
  EXPECT_EQ(ns::RunLoop::Main(), outerLoop);
  EXPECT_EQ(ns::UserDefaults::Standard(), outerDefaults);
  EXPECT_EQ(ns::Console::Current(), outerConsole);
  EXPECT_TRUE(services_.ConsoleLines().empty());
  EXPECT_TRUE(ns::RunLoop::IsMainThread());
}

TEST(ProcessExit, SavesTheStandardDefaultsAndIsNotHeldUpBySleepers) {
  // The child is a fresh process (a forked copy of a process with pool workers cannot exit
  // cleanly); it runs this test again and learns the parent's folder from the environment.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  std::optional<testsupport::TempDir> dir;
  if (!std::getenv("NS_EXIT_TEST_FILE")) {
    dir.emplace();
    setenv("NS_EXIT_TEST_FILE", (*dir / "UserDefaults.json").c_str(), 1);
  }
  const std::filesystem::path file = std::getenv("NS_EXIT_TEST_FILE");
  EXPECT_EXIT(
      {
        ns::RunLoop::InstallMain(std::make_shared<ns::RunLoop>(ns::Clock::Real()));
        ns::UserDefaults::InstallStandard(std::make_shared<ns::UserDefaults>(file));
        ns::UserDefaults::Standard()->SetInteger(u"uses", 5);  // never synchronised by hand
        ns::BackgroundThread::Start([] {
          ns::BackgroundThread::Sleep(std::chrono::hours(1));
          ns::RunLoop::PostToMainAndWait([] { std::abort(); });  // released: must not run
        });
        std::exit(3);
      },
      ::testing::ExitedWithCode(3), "");
  unsetenv("NS_EXIT_TEST_FILE");
  EXPECT_EQ(ns::UserDefaults(file).IntegerForKey(u"uses"), 5);
}

}  // namespace
}  // namespace nstest
