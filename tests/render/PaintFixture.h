#pragma once
// A fixture for painting tests: the application's font registered, the renderer's text
// measurement installed (the previous one put back after the test), a UI harness (manual clock,
// main run loop, shared application and window), a white root view to put views on, and the
// converter and the application's font for Uyghur text.

#include <gtest/gtest.h>

#include <memory>

#include "platform/render/FontLibrary.h"
#include "platform/render/Renderer.h"
#include "platform/ui/TextMeasurement.h"
#include "platform/ui/View.h"
#include "script/ScriptConverter.h"
#include "tests/render/Pixels.h"
#include "tests/ui/harness/UiHarness.h"

namespace rendertest {

class PaintFixture : public testing::Test {
 protected:
  static void SetUpTestSuite() { render::FontLibrary::RegisterAppFont(UYDICT_APP_FONT_PATH); }
  void SetUp() override {
    previousMeasurement_ = ui::TextMeasurement::Installed();
    render::Renderer::InstallTextMeasurement();
  }
  void TearDown() override { ui::TextMeasurement::Install(previousMeasurement_); }

  static inline const Rgba kWhite{1, 1, 1, 1};
  static inline const Rgba kRed{1, 0, 0, 1};
  static inline const Rgba kBlue{0, 0, 1, 1};

  // A white root view at the origin.
  std::shared_ptr<ui::View> Root(double width = 100, double height = 100) {
    auto root = ui::View::Create(ui::Rect(0, 0, width, height));
    root->SetBackgroundColor(ui::Color::WhiteColor());
    return root;
  }
  // A view of one colour added to parent.
  static std::shared_ptr<ui::View> Add(ui::View& parent, const ui::Rect& frame,
                                       std::optional<ui::Color> color) {
    auto view = ui::View::Create(frame);
    view->SetBackgroundColor(color);
    parent.AddSubview(view);
    return view;
  }
  static const uydict::ScriptConverter& Converter() {
    static const uydict::ScriptConverter converter;
    return converter;
  }
  static ui::Font AppFont(double size) {
    return ui::Font::Named(render::FontLibrary::kAppFamily, size);
  }
  static render::Bitmap Paint(ui::View& root, double scale = 2) {
    return render::Renderer::PaintView(root, scale);
  }

  uitest::UiHarness ui_;
  std::shared_ptr<ui::TextMeasurement> previousMeasurement_;
};

}  // namespace rendertest
