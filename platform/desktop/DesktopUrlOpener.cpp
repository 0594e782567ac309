#include "platform/desktop/DesktopUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "platform/ns/Text.h"
#include "platform/ui/Application.h"

extern char** environ;

namespace desktop {

bool DesktopUrlOpener::Open(const std::u16string& url) {
  // Checked here too: the opener may be called without going through the application.
  if (!ui::Application::IsAbsoluteUrl(url)) return false;
  std::string program = "xdg-open";
  std::string argument = ns::Utf16ToUtf8(url);
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
  // Reap the opener when it ends, without holding up the caller.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  return true;
}

}  // namespace desktop
