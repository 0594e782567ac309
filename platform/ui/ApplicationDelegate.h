#pragma once
// What the application tells its delegate. The defaults do nothing (and launching succeeds).

#include <map>
#include <string>

namespace ui {

class Application;

class ApplicationDelegate {
 public:
  using LaunchOptions = std::map<std::string, std::string>;

  virtual ~ApplicationDelegate() = default;
  virtual bool FinishedLaunching(Application& /*application*/, const LaunchOptions& /*options*/) {
    return true;
  }
  virtual void DidEnterBackground(Application& /*application*/) {}
  virtual void WillEnterForeground(Application& /*application*/) {}
  virtual void DidReceiveMemoryWarning(Application& /*application*/) {}
};

}  // namespace ui
