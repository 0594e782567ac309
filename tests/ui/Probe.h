#pragma once
// A view controller that writes every callback it hears to a shared log as "name.Callback", so
// that tests can check the order of lifecycle, containment and rotation calls across controllers.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "tests/ui/harness/UiHarness.h"

namespace uitest {

using CallLog = std::vector<std::string>;

class Probe : public ui::ViewController {
 public:
  Probe(std::string name, std::shared_ptr<CallLog> log)
      : name_(std::move(name)), log_(std::move(log)) {}

  void LoadView() override {
    Note("LoadView");
    ui::ViewController::LoadView();
  }
  void ViewDidLoad() override { Note("ViewDidLoad"); }
  void ViewWillAppear(bool) override { Note("WillAppear"); }
  void ViewDidAppear(bool) override { Note("DidAppear"); }
  void ViewWillDisappear(bool) override { Note("WillDisappear"); }
  void ViewDidDisappear(bool) override { Note("DidDisappear"); }
  void WillMoveToParentViewController(ui::ViewController* parent) override {
    Note(parent != nullptr ? "WillMove" : "WillMove(null)");
  }
  void DidMoveToParentViewController(ui::ViewController* parent) override {
    Note(parent != nullptr ? "DidMove" : "DidMove(null)");
  }
  void DidReceiveMemoryWarning() override { Note("MemoryWarning"); }
  bool ShouldAutorotateToInterfaceOrientation(ui::InterfaceOrientation) override {
    Note("ShouldAutorotate");
    return rotates;
  }
  void WillRotateToInterfaceOrientation(ui::InterfaceOrientation o, double d) override {
    Note("WillRotate");
    ui::ViewController::WillRotateToInterfaceOrientation(o, d);
  }
  void WillAnimateRotationToInterfaceOrientation(ui::InterfaceOrientation o, double d) override {
    Note("WillAnimateRotation " + std::to_string(static_cast<int>(View()->Bounds().Width())));
    ui::ViewController::WillAnimateRotationToInterfaceOrientation(o, d);
  }
  void DidRotateFromInterfaceOrientation(ui::InterfaceOrientation from) override {
    Note("DidRotate");
    ui::ViewController::DidRotateFromInterfaceOrientation(from);
  }

  bool rotates = true;

 private:
  void Note(const std::string& what) { log_->push_back(name_ + "." + what); }

  std::string name_;
  std::shared_ptr<CallLog> log_;
};

inline std::shared_ptr<Probe> MakeProbe(const std::string& name,
                                        const std::shared_ptr<CallLog>& log) {
  return std::make_shared<Probe>(name, log);
}

// A test with the harness and one log for its probes.
class ProbeTest : public ::testing::Test {
 protected:
  // What the log holds so far, which it then forgets, so that a test checks only what follows.
  CallLog Take() {
    CallLog taken = *log;
    log->clear();
    return taken;
  }

  UiHarness ui;
  std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
};

}  // namespace uitest
