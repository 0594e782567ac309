#include "platform/ns/ServiceScope.h"

#include <utility>

#include "platform/ns/BackgroundThread.h"
#include "platform/ns/ThreadPool.h"

namespace ns {

ServiceScope::ServiceScope(const std::filesystem::path& root, std::filesystem::path bundleFolder,
                           const LocalDateTime& now)
    : loop_(std::make_shared<RunLoop>(Clock::Manual())),
      folders_(std::make_shared<Folders>(root / "data")),
      bundle_(std::make_shared<Bundle>(bundleFolder.empty() ? root / "bundle" : bundleFolder)),
      console_(std::make_shared<Console>(Console::Sink::Capture)),
      centre_(std::make_shared<NotificationCenter>()),
      wall_(std::make_shared<WallClock>(now)) {
  // The console goes first, so that whatever the other services say lands in it.
  previousConsole_ = Console::Install(console_);
  defaults_ = std::make_shared<UserDefaults>(folders_->UserDefaultsFile());
  previousLoop_ = RunLoop::InstallMain(loop_);
  previousFolders_ = Folders::Install(folders_);
  previousDefaults_ = UserDefaults::InstallStandard(defaults_);
  previousBundle_ = Bundle::InstallMain(bundle_);
  previousCentre_ = NotificationCenter::InstallDefault(centre_);
  previousWall_ = WallClock::Install(wall_);
  previousScoped_ = ScopedSlots::Begin();
}

ServiceScope::~ServiceScope() {
  // Release everything that could still be waiting on this loop or its clock, then let the
  // threads finish while this scope's services are still installed.
  loop_->Shutdown();
  ThreadPool::Shared()->WaitUntilDrained();
  BackgroundThread::WaitForAll();
  ScopedSlots::End(std::move(previousScoped_));
  WallClock::Install(previousWall_);
  NotificationCenter::InstallDefault(previousCentre_);
  Bundle::InstallMain(previousBundle_);
  UserDefaults::InstallStandard(previousDefaults_);
  Folders::Install(previousFolders_);
  RunLoop::InstallMain(previousLoop_);
  Console::Install(previousConsole_);
}

UserDefaults& ServiceScope::ReloadDefaults() {
  defaults_ = std::make_shared<UserDefaults>(folders_->UserDefaultsFile());
  UserDefaults::InstallStandard(defaults_);
  return *defaults_;
}

}  // namespace ns
