/*
 * Runs the real application. Main first checks for a display through host::Video. Start then
 * installs the desktop services, the mail sender, the interface-file loader, the English
 * definition provider and the given UI loop on the shared Application, and enters AppEntry::Main.
 * Any exception escaping this path becomes one line on standard error and status 1.
 */
#include "app/main/Program.h"

#include <exception>
#include <iostream>
#include <memory>
#include <utility>

#include "app/AppEntry.h"
#include "app/main/EnglishDefinitions.h"
#include "platform/desktop/DesktopServices.h"
#include "platform/host/MailMessageFile.h"
#include "platform/host/Video.h"
#include "platform/ui/Application.h"
#include "platform/ui/InterfaceFileLoader.h"
#include "platform/ui/LayoutLoader.h"
#include "platform/ui/UiLoop.h"

namespace uydict {

namespace {

int Start(int argc, char** argv, std::shared_ptr<ui::UiLoop> loop, const std::function<void()>& ended) {
  const auto application = ui::Application::Shared();
  desktop::DesktopServices::Install(*application);
  application->SetMailSender(&host::MailMessageFile::Send);
  ui::LayoutLoader::Install(std::make_shared<ui::InterfaceFileLoader>());
  // The provider lambda shares ownership of the definitions, so they stay alive while the provider
  // is kept.
  const auto definitions = std::make_shared<EnglishDefinitions>(EnglishDefinitions::BundledFile());
  application->SetDefinitionProvider(
      [definitions](std::u16string_view term) { return definitions->Definition(term); });
  ui::UiLoop::Install(std::move(loop));

  // Its status becomes the program's; `ended` runs only after a normal return, not when
  // AppEntry::Main throws.
  const int status = AppEntry::Main(argc, argv);
  if (ended) ended();
  return status;
}

}  // namespace

int Program::Main(int argc, char** argv, host::HostUiLoop::Options options,
                  const std::function<void()>& ended) {
  // The options only build the host window's loop; the other overload does all the rest.
  return Main(argc, argv, std::make_shared<host::HostUiLoop>(std::move(options)), ended);
}

int Program::Main(int argc, char** argv, std::shared_ptr<ui::UiLoop> loop,
                  const std::function<void()>& ended) {
  try {
    // Started once: the window is made on the driver this found (Video).
    const host::Video video;
    // Without a display, nothing is installed and the application is never entered.
    if (!video.Seen()) {
      std::cerr << "uydict: no display here; start it under a virtual display: xvfb-run -a ./uydict start"
                << std::endl;
      return 1;
    }
    return Start(argc, argv, std::move(loop), ended);
  } catch (const std::exception& e) {
    std::cerr << "uydict: " << e.what() << std::endl;
    return 1;
  } catch (...) {
    std::cerr << "uydict: stopped by an unknown error" << std::endl;
    return 1;
  }
}

}  // namespace uydict
