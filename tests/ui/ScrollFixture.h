#pragma once
// A window showing one plain root view, for scroll and table tests, and finger movements with
// the timing a test needs: a slow drag that ends at rest (no velocity at lift) and a flick.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "tests/ui/harness/UiHarness.h"

namespace uitest {

class ScrollFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    controller = std::make_shared<ui::ViewController>();
    ui.Show(controller);
    root = controller->View();
  }

  // Down at `from`, a first move of 10 points (where a pan begins), then `steps` even moves to
  // `dx, dy` from the start, every 1/60 s, a pause, and up where it ended.
  void SlowDrag(ui::Point from, double dx, double dy, int steps = 10) {
    ui.TouchDown(from);
    const double length = std::hypot(dx, dy);
    const ui::Point first{from.x + dx * 10 / length, from.y + dy * 10 / length};
    ui.Advance(1.0 / 60);
    ui.TouchMove(first);
    for (int i = 1; i <= steps; ++i) {
      ui.Advance(1.0 / 60);
      ui.TouchMove(ui::Point{first.x + (from.x + dx - first.x) * i / steps,
                             first.y + (from.y + dy - first.y) * i / steps});
    }
    ui.Advance(0.2);
    ui.TouchUp(ui::Point{from.x + dx, from.y + dy});
  }
  // The same without the pause: the finger lifts moving.
  void Flick(ui::Point from, double dx, double dy, int steps = 3) {
    ui.TouchDown(from);
    for (int i = 1; i <= steps; ++i) {
      ui.Advance(1.0 / 60);
      ui.TouchMove(ui::Point{from.x + dx * i / steps, from.y + dy * i / steps});
    }
    ui.TouchUp(ui::Point{from.x + dx, from.y + dy});
  }

  UiHarness ui;
  std::shared_ptr<ui::ViewController> controller;
  std::shared_ptr<ui::View> root;
};

}  // namespace uitest
