/*
 * Registers the delegate class under its name, then runs the UI loop with that same name.
 */
#include "app/AppEntry.h"

#include <optional>

#include "app/AppDelegate.h"
#include "platform/ui/ApplicationMain.h"

namespace uydict {

int AppEntry::Main(int argc, char** argv) {
  ui::ApplicationMain::Register<AppDelegate>(AppDelegate::kClassName);
  return ui::ApplicationMain::Run(argc, argv, std::nullopt, AppDelegate::kClassName);
}

}  // namespace uydict
