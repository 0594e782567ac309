// The application's program: installs the desktop's services and the window's UI loop, then
// enters the application.

#include <exception>
#include <iostream>
#include <memory>
#include <string>

#include "app/AppEntry.h"
#include "app/main/EnglishDefinitions.h"
#include "app/main/RunReport.h"
#include "platform/desktop/DesktopServices.h"
#include "platform/host/HostUiLoop.h"
#include "platform/host/MailMessageFile.h"
#include "platform/ui/Application.h"
#include "platform/ui/InterfaceFileLoader.h"
#include "platform/ui/LayoutLoader.h"
#include "platform/ui/UiLoop.h"

namespace {

int Start(int argc, char** argv) {
  const auto application = ui::Application::Shared();
  desktop::DesktopServices::Install(*application);
  application->SetMailSender(&host::MailMessageFile::Send);
  ui::LayoutLoader::Install(std::make_shared<ui::InterfaceFileLoader>());
  const auto definitions =
      std::make_shared<uydict::EnglishDefinitions>(uydict::EnglishDefinitions::BundledFile());
  application->SetDefinitionProvider(
      [definitions](std::u16string_view term) { return definitions->Definition(term); });

  host::HostUiLoop::Options options;
  options.firstFrameShown = [](const host::DesktopWindow& window) {
    uydict::RunReport::Line("ready " + std::to_string(window.NativeWindowId()) + " " +
                            std::to_string(window.Scale()));
  };
  options.wentToBackground = [] { uydict::RunReport::Line("background"); };
  ui::UiLoop::Install(std::make_shared<host::HostUiLoop>(std::move(options)));

  const int status = uydict::AppEntry::Main(argc, argv);
  uydict::RunReport::Line("terminated");
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    if (!host::HostUiLoop::DisplayAvailable()) {
      std::cerr << "uydict: no display here; start it under a virtual display: xvfb-run -a ./uydict start"
                << std::endl;
      return 1;
    }
    return Start(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "uydict: " << e.what() << std::endl;
    return 1;
  } catch (...) {
    std::cerr << "uydict: stopped by an unknown error" << std::endl;
    return 1;
  }
}
