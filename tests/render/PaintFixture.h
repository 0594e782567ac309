#pragma once
// A fixture for painting tests: the application's font registered, the renderer's text
// measurement installed (the previous one put back after the test), a UI harness (manual clock,
// main run loop, shared application and window), a white root view to put views on, and the
// converter, the application's font and a shaped sentence for Uyghur text.

#include <gtest/gtest.h>

#include <memory>

#include "platform/render/FontLibrary.h"
#include "platform/render/Renderer.h"
#include "platform/ui/TextMeasurement.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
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
  // A white root of the screen's size below its status bar, in the key window, laid out.
  std::shared_ptr<ui::View> ShowScreenRoot() {
    auto root = Root(320, 548);
    root->SetFrame(ui::Rect(0, 20, 320, 548));
    ui_.Window()->AddSubview(root);
    ui_.Window()->MakeKeyAndVisible();
    ui_.Pump();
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
  // A Uyghur sentence, shaped as the application shows it.
  static std::u16string UyghurParagraph() {
    return Converter().ShapeArabic(
        u"\u0626\u06C7\u064A\u063A\u06C7\u0631 \u062A\u0649\u0644\u0649 \u0626\u06C7\u064A\u063A"
        u"\u06C7\u0631\u0644\u0627\u0631\u0646\u0649\u06AD \u0626\u0627\u0646\u0627 \u062A\u0649"
        u"\u0644\u0649 \u0628\u0648\u0644\u06C7\u067E\u060C \u0626\u06C7 \u0626\u06D5\u0631\u06D5"
        u"\u0628 \u064A\u06D0\u0632\u0649\u0642\u0649 \u0628\u0649\u0644\u06D5\u0646 \u064A\u06D0"
        u"\u0632\u0649\u0644\u0649\u062F\u06C7 \u06CB\u06D5 \u0643\u06C6\u067E \u0626\u0627\u062F"
        u"\u06D5\u0645\u0644\u06D5\u0631 \u0626\u06C7\u0646\u0649 \u0626\u0648\u0642\u06C7\u064A"
        u"\u062F\u06C7.");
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
