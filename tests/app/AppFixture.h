#pragma once
// The application's tests: the UI harness (fresh services, manual clock, temporary Library) and
// Globals started over inside it, with the shared fonts start-up would make.

#include <gtest/gtest.h>

#include "app/Globals.h"
#include "app/Texts.h"
#include "platform/ui/Font.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/TabBarController.h"
#include "tests/ui/harness/UiHarness.h"

namespace uydict::testing {

// A row of a table's first section.
inline ui::IndexPath Row(int row) { return ui::IndexPath::FromRowSection(row, 0); }

class AppFixture : public ::testing::Test {
 protected:
  AppFixture() { Globals::ResetForTests(); }
  ~AppFixture() override { Globals::ResetForTests(); }

  static void MakeFonts() {
    Globals::SetLargeFont(ui::Font::Named(Globals::TitleFontName(), 18));
    Globals::SetLabelFont(ui::Font::Named(Globals::TitleFontName(), 14));
    Globals::SetSystemLargeFont(ui::Font::System(18));
  }

  // A tab's screen as the application shows it: in a tab bar controller, whose bar stands over
  // the bottom of the screen's view (the window's root holds the controller).
  static void ShowInTab(uitest::UiHarness& harness, const std::shared_ptr<ui::ViewController>& screen) {
    const auto tabs = std::make_shared<ui::TabBarController>();
    tabs->SetViewControllers({screen});
    harness.Show(tabs);
  }

  uitest::UiHarness ui;
};

}  // namespace uydict::testing
