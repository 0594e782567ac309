#pragma once
// Fresh platform services for one test: a main run loop on a manual clock (the calling thread
// becomes the main thread), folders and standard user defaults under a folder of the test's own,
// a main bundle on a folder of its choice, a capturing console, a new notification centre and a
// fixed wall clock. When the scope ends it shuts its run loop down (posting stops, sleepers and
// waiting posters are released), waits for the shared thread pool and for every background thread,
// and puts the previous services back. The services of the layers above that are kept per scope
// (ScopedSlots: the toolkit's layout loader) start empty in the scope and are put back too.
//
//   testsupport::TempDir dir;
//   ns::ServiceScope services(dir.path());
//   ...; services.Loop().Advance(std::chrono::milliseconds(9));
//   EXPECT_EQ(services.ConsoleLines().size(), 1u);

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/ns/Bundle.h"
#include "platform/ns/Clock.h"
#include "platform/ns/Console.h"
#include "platform/ns/Folders.h"
#include "platform/ns/LocalDateTime.h"
#include "platform/ns/NotificationCenter.h"
#include "platform/ns/RunLoop.h"
#include "platform/ns/ScopedSlots.h"
#include "platform/ns/UserDefaults.h"
#include "platform/ns/WallClock.h"

namespace ns {

class ServiceScope {
 public:
  // Data folders go to root/data, the bundle is bundleFolder (default root/bundle; it need not
  // exist yet), and the wall clock stands at now.
  explicit ServiceScope(const std::filesystem::path& root,
                        std::filesystem::path bundleFolder = {},
                        const LocalDateTime& now = {2024, 3, 15, 10, 30, 0, 0});
  ~ServiceScope();
  ServiceScope(const ServiceScope&) = delete;
  ServiceScope& operator=(const ServiceScope&) = delete;

  RunLoop& Loop() const { return *loop_; }
  Clock& TheClock() const { return loop_->GetClock(); }
  Folders& TheFolders() const { return *folders_; }
  UserDefaults& Defaults() const { return *defaults_; }
  Bundle& MainBundle() const { return *bundle_; }
  NotificationCenter& Notifications() const { return *centre_; }
  WallClock& Wall() const { return *wall_; }
  std::vector<std::u16string> ConsoleLines() const { return console_->Lines(); }

  // A new standard store read from the file, as the next start of the application would.
  UserDefaults& ReloadDefaults();

 private:
  std::shared_ptr<RunLoop> loop_;
  std::shared_ptr<Folders> folders_;
  std::shared_ptr<UserDefaults> defaults_;
  std::shared_ptr<Bundle> bundle_;
  std::shared_ptr<Console> console_;
  std::shared_ptr<NotificationCenter> centre_;
  std::shared_ptr<WallClock> wall_;

  std::shared_ptr<RunLoop> previousLoop_;
  std::shared_ptr<Folders> previousFolders_;
  std::shared_ptr<UserDefaults> previousDefaults_;
  std::shared_ptr<Bundle> previousBundle_;
  std::shared_ptr<Console> previousConsole_;
  std::shared_ptr<NotificationCenter> previousCentre_;
  std::shared_ptr<WallClock> previousWall_;
  ScopedSlots::Saved previousScoped_;
};

}  // namespace ns
